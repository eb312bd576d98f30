/*
 * Builds the reward and hint parts of the end banner once, while the scene is made, and fills them
 * later, when the banner calls back. BuildBannerReward finds the banner by its scene path, so the
 * battle screen has to be built before it runs. One RewardView holds the labels and nodes, and the
 * function given to the banner chooses between the victory and the defeat account. The player's
 * level and best stars are read at that later moment, not while building.
 */
#include "app/BannerReward.h"

#include <string>

#include "app/EndBanner.h"
#include "campaign/BattleOutcome.h"
#include "campaign/BattleThreats.h"
#include "campaign/CampaignProgress.h"
#include "campaign/CampaignTexts.h"
#include "campaign/UnitMatchup.h"
#include "campaign/UnitUpgrades.h"
#include "data/IDs.h"
#include "data/UnitData.h"
#include "looks/RewardView.h"
#include "looks/Theme.h"
#include "looks/UnitArt.h"
#include "looks/UnitFigure.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Text.h"
#include "services/storage/SaveData.h"
#include "services/texts/ManagerLanguage.h"
#include "ui/Widgets.h"

namespace Kolvar {

using Platform::GameObject;

namespace {

// Where the parts stand on the banner's panel (its ribbon is 1000 x 230 about the centre).
constexpr float kStarsY = 215;
// The ribbon ends at y = -115, half of 230 below the centre, so this line stands 70 under it and
// the buttons another 145 lower.
constexpr float kRewardY = -185;
constexpr float kButtonsY = -330;
constexpr float kUnlockedX = 730;
constexpr Platform::Vec2 kUnlockedCard{300, 380};

// An id that the unit table lacks gives an empty name instead of failing.
std::string NameOf(int kindId) {
    const UnitData* kind = UnitData::GetData(kindId);
    return kind ? UnitArt(*kind).DisplayName() : std::string();
}

void BuildVictoryParts(GameObject* panel, RewardView& v) {
    const Theme& t = GetTheme();
    GameObject* victory = Widget::Node(panel, "Reward");
    // The stars stand at x = -140, 0 and 140, with the middle one raised by 20.
    for (int i = 0; i < 3; ++i)
        v.txtStars[i] = Widget::Label(victory, "Star" + std::to_string(i + 1),
                                      {(i - 1) * 140.0f, kStarsY + (i == 1 ? 20.0f : 0.0f), 0},
                                      {140, 140}, "", {t.fonts.title * 0.85f, t.colors.star, 0});
    v.txtBest = Widget::Label(victory, "Best", {390, kStarsY - 10, 0}, {300, 60}, "",
                              {t.fonts.panelTitle, t.colors.hint, -1});
    v.txtMoney = Widget::Label(victory, "Money", {-250, kRewardY, 0}, {480, 64}, "",
                               {t.fonts.large, t.colors.money, 0});
    v.txtExp = Widget::Label(victory, "Exp", {250, kRewardY, 0}, {480, 64}, "",
                             {t.fonts.large, t.colors.ink, 0});
    v.nVictory = victory;

    // The card hangs on the panel, not on the Reward node, and has its own field in the view, so
    // it can be shown or hidden apart from the rest of the victory.
    GameObject* card = Widget::Node(panel, "Unlocked", {kUnlockedX, 0, 0});
    Widget::Panel(card, "Edge", {}, {kUnlockedCard.x + 12, kUnlockedCard.y + 12},
                  {t.colors.bannerEdge, Platform::Sprite::Shape::RoundRect, false});
    Widget::Panel(card, "Face", {}, kUnlockedCard,
                  {t.colors.dialog, Platform::Sprite::Shape::RoundRect, false});
    Widget::TableLabelOn(Widget::Node(card, "Title", {0, 145, 0}), IDs::LANG_ID_UNLOCKED,
                         ManagerLanguage::Get(IDs::LANG_ID_UNLOCKED), {280, 60},
                         {t.fonts.panelTitle, t.colors.victoryTitle, 0});
    v.txtUnlockedName = Widget::Label(card, "Name", {0, -150, 0}, {290, 56}, "",
                                      {t.fonts.panelTitle, t.colors.ink, 0});
    // A figure has to be made with some kind, so the first row of the table serves until an
    // unlocked one is shown. With an empty table no figure is made.
    const UnitData* any = UnitData::ListUnitData().empty() ? nullptr : &UnitData::ListUnitData()[0];
    if (any)
        v.unlockedFigure = AddUnitFigure(card, "Figure", *any, false, {0, -110, 0}, v.unlockedBox);
    v.nUnlocked = card;
}

void BuildDefeatParts(GameObject* panel, RewardView& v) {
    const Theme& t = GetTheme();
    GameObject* defeat = Widget::Node(panel, "Hint");
    v.txtBeatenBy = Widget::Label(defeat, "BeatenBy", {0, kRewardY + 28, 0}, {1400, 50}, "",
                                  {t.fonts.panelTitle, t.colors.hint, 0});
    v.txtHint = Widget::Label(defeat, "Text", {0, kRewardY - 28, 0}, {1500, 60}, "",
                              {t.fonts.large, t.colors.victoryTitle, 0});
    v.nDefeat = defeat;
}

// Unlocks are looked up only when this victory raised the player's level, against the level
// SaveData holds now. If several kinds unlock there, just the first is passed on; 0 means none.
void FillVictory(RewardView& view, const BattleOutcome& outcome, int level) {
    const Campaign::Victory& won = outcome.victory;
    int unlocked = 0;
    if (won.raised) {
        const auto kinds = UnitUpgrades::UnlockedAt(SaveData::Instance().Lv());
        if (!kinds.empty()) unlocked = kinds.front()->id;
    }
    view.ShowVictory(won.stars, won.money, won.exp, CampaignProgress::Instance().StarsOf(level),
                     unlocked);
}

// The worst threat is a kind id, or 0 when there is none, as when threats is null. A hint is still
// chosen then, but the line naming the opponent stays empty.
void FillDefeat(RewardView& view, const BattleThreats* threats) {
    const int worst = threats ? threats->Worst() : 0;
    const DefeatHint hint =
        ChooseHint(worst, SaveData::Instance().Lv(), CampaignProgress::Instance());
    std::string text;
    // The upgrade hint has a unit name filled in, so it goes through CampaignText with an
    // argument. Other ids of 0 or more are plain table texts, and a negative id leaves the hint
    // empty.
    if (hint.textId == CampaignTexts::HINT_UPGRADE)
        text = CampaignText(hint.textId, {NameOf(hint.kindId)});
    else if (hint.textId >= 0)
        text = ManagerLanguage::Get(hint.textId);
    const std::string beaten =
        worst ? CampaignText(CampaignTexts::BEATEN_BY) + " " + NameOf(worst) : std::string();
    view.ShowDefeat(beaten, text);
}

}  // namespace

// The banner's callback keeps outcome and threats as bare pointers, so both must live as long as
// the banner can call it. Either may be null.
void BuildBannerReward(Platform::Scene& scene, int level, BattleOutcome* outcome,
                       BattleThreats* threats) {
    GameObject* object = scene.Find("Canvas/EndBanner");
    GameObject* panel = scene.Find("Canvas/EndBanner/Panel");
    EndBanner* banner = object ? object->GetComponent<EndBanner>() : nullptr;
    if (!banner || !panel) return;
    // Over the heads-up display, the food meter and the pause button while it shows (the
    // service layers still go over it).
    object->SetAsLastSibling();
    // The battle screen puts the buttons at y = -240; they go down by 90 to make room for the
    // reward line at -185.
    if (GameObject* row = scene.Find("Canvas/EndBanner/Panel/Buttons"))
        row->SetLocalPosition({0, kButtonsY, 0});
    RewardView* view = object->AddComponentWith<RewardView>([&](RewardView& v) {
        BuildVictoryParts(panel, v);
        BuildDefeatParts(panel, v);
    });
    view->Hide();
    banner->reward = view;
    // A win without an outcome has nothing to account for, so the view is hidden; a defeat is
    // filled in even without threats.
    banner->actReward = [outcome, threats, level](RewardView& v, bool won) {
        if (won && outcome)
            FillVictory(v, *outcome, level);
        else if (!won)
            FillDefeat(v, threats);
        else
            v.Hide();
    };
}

}  // namespace Kolvar
