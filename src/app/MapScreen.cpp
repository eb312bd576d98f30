#include "app/MapScreen.h"

#include <string>

#include "app/CampaignScreens.h"
#include "app/ServiceLayers.h"
#include "campaign/CampaignFlow.h"
#include "campaign/CampaignProgress.h"
#include "campaign/CampaignRules.h"
#include "campaign/CampaignTexts.h"
#include "data/IDs.h"
#include "looks/Theme.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "services/popups/ManagerToast.h"
#include "services/storage/SaveData.h"
#include "services/texts/ManagerLanguage.h"
#include "ui/EasyButton.h"
#include "ui/StatusView.h"
#include "util/Ez.h"

namespace Kolvar {

using Platform::GameObject;

namespace {

constexpr Platform::Vec2 kNodeSize{190, 190};
constexpr float kRoadWidth = 1500;
// How far the nodes step up and down from the road's middle: far enough that a node's label
// stays clear of its neighbours in the other row when a dozen levels stand close together.
constexpr float kRoadSwing = 160;
constexpr float kLockedToastSeconds = 2.0f;

// "★★☆": won stars filled, the rest hollow.
std::string Stars(int stars) {
    std::string text;
    // The loop makes three marks whatever it is given: 0 or less leaves all hollow, 3 or more
    // fills all.
    for (int i = 0; i < 3; ++i)
        text += i < stars ? "\u2605" : "\u2606";
    return text;
}

// A label whose text a getter gives, shown at once and again at every language change.
void Dynamic(GameObject* parent, const std::string& name, Platform::Vec3 at, Platform::Vec2 size,
             const Widget::TextStyle& style, StatusView::GetValue getter) {
    GameObject* o = Widget::Node(parent, name, at);
    // The label starts empty because the StatusView added next fills it from the getter.
    Widget::LabelOn(o, size, "", style);
    o->AddComponent<StatusView>()->Init(std::move(getter), ManagerLanguage::EVENT_CHANGE_LANGUAGE);
}

// Money, experience and the player's level across the top, Home on the left and Settings on
// the right, each held clear of the screen's sides (a phone's rounded corners).
void BuildTopBar(GameObject* canvas) {
    const Theme& t = GetTheme();
    GameObject* bar = Widget::Node(canvas, "TopBar");
    // The height leaves one row gap above and one below buttons of touch height.
    Widget::PanelOn(bar, {1920, t.sizes.touch + 2 * t.sizes.rowGap},
                    {t.colors.bar, Platform::Sprite::Shape::Rect, true});
    Widget::Anchor(bar, {Platform::Edge::Stretch, Platform::Edge::High, {0, 0}});
    const Widget::ButtonStyle style{
        t.colors.button, t.fonts.label, t.colors.ink, {2 * t.sizes.captionPadding, 8}};
    const Platform::Vec2 buttonSize{220, t.sizes.touch};
    EasyButton* home =
        Widget::Button(bar, "BtnHome", {}, buttonSize, ManagerLanguage::Get(IDs::LANG_ID_HOME),
                       style, IDs::LANG_ID_HOME);
    home->OnClick([] { Campaign::Open(Campaign::HOME_SCENE); });
    Widget::Anchor(home->gameObject(),
                   {Platform::Edge::Low, Platform::Edge::Centre, {t.sizes.safeSide, 0}});
    EasyButton* settings =
        Widget::Button(bar, "BtnSettings", {}, buttonSize,
                       ManagerLanguage::Get(IDs::LANG_ID_SETTINGS), style, IDs::LANG_ID_SETTINGS);
    settings->OnClick([] { ShowSettings(); });
    Widget::Anchor(settings->gameObject(),
                   {Platform::Edge::High, Platform::Edge::Centre, {t.sizes.safeSide, 0}});
    const Widget::TextStyle text{t.fonts.label, t.colors.ink, 0};
    // The three boxes must not overlap: around their centres they span -570 to -150, -130 to 250
    // and 280 to 580. A wider box needs its neighbours moved.
    Dynamic(bar, "Money", {-360, 0, 0}, {420, 80}, {t.fonts.label, t.colors.money, 0}, [] {
        return ManagerLanguage::Get(IDs::LANG_ID_MONEY) + ": " +
               Ez::ConvertMoney(SaveData::Instance().Money(), false, false);
    });
    Dynamic(bar, "Exp", {60, 0, 0}, {380, 80}, text, [] {
        return ManagerLanguage::Get(IDs::LANG_ID_EXP) + ": " +
               Ez::ConvertMoney(SaveData::Instance().Exp(), false, false);
    });
    Dynamic(bar, "Lv", {430, 0, 0}, {300, 80}, text, [] {
        return ManagerLanguage::Get(IDs::LANG_ID_LEVEL) + " " +
               std::to_string(SaveData::Instance().Lv());
    });
}

// A tap on a locked level says which level opens it: the one before it.
void SayWhyLocked(int level) {
    std::string text = ManagerLanguage::Get(IDs::LANG_ID_WIN_LEVEL_FIRST);
    if (const auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(level));
    ManagerToast::Show(text, kLockedToastSeconds);
}

// The node of a level: its number on a face coloured by its status, its stars or its status
// under it; an open node plays the level.
void BuildNode(GameObject* road, int level, int status, int stars, Platform::Vec3 at) {
    const Theme& t = GetTheme();
    const bool locked = status == IDs::CONTENT_STATUS_LOCKED;
    const Platform::Color face = locked                              ? t.colors.mapLocked
                                 : status == IDs::CONTENT_STATUS_NEW ? t.colors.mapNew
                                                                     : t.colors.mapNow;
    GameObject* node = Widget::Node(road, "Level" + std::to_string(level + 1), at);
    EasyButton* button = Widget::Button(node, "Button", {}, kNodeSize, std::to_string(level + 1),
                                        {face, t.fonts.title * 0.55f, t.colors.ink, {0, 0}});
    if (locked)
        button->OnClick([level] { SayWhyLocked(level); });
    else
        button->OnClick([level] { Campaign::PlayLevel(level); });
    const Platform::Vec3 under{0, -kNodeSize.y / 2 - 40, 0};
    if (status == IDs::CONTENT_STATUS_NOW) {
        Widget::Label(node, "Stars", under, {260, 60}, Stars(stars),
                      {t.fonts.heading, t.colors.star, 0});
    } else {
        Widget::TableLabel(node, "Status", under, {300, 60},
                           locked ? IDs::LANG_ID_LOCKED : IDs::LANG_ID_NEW,
                           {t.fonts.label, locked ? t.colors.hint : t.colors.victoryTitle, 0});
    }
}

// The road: nodes from left to right, up and down in turn, on a path of stones.
void BuildRoad(GameObject* canvas) {
    const Theme& t = GetTheme();
    GameObject* road = Widget::Node(canvas, "Road", {0, -40, 0});
    const int count = Campaign::LevelCount();
    const int lv = SaveData::Instance().lv;
    const CampaignProgress& progress = CampaignProgress::Instance();
    auto place = [&](int i) -> Platform::Vec3 {
        const float x = count > 1 ? -kRoadWidth / 2 + kRoadWidth * i / (count - 1) : 0;
        return {x, i % 2 ? kRoadSwing : -kRoadSwing, 0};
    };
    // Stones between neighbouring nodes, drawn under them.
    for (int i = 0; i + 1 < count; ++i) {
        const Platform::Vec3 a = place(i), b = place(i + 1);
        for (int s = 2; s <= 6; ++s) {
            const float f = s / 8.0f;
            Widget::Panel(road, "Stone", {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, 0},
                          {22, 22},
                          {i + 1 <= lv ? t.colors.mapNow : t.colors.mapLocked,
                           Platform::Sprite::Shape::Ellipse, false});
        }
    }
    for (int i = 0; i < count; ++i)
        BuildNode(road, i, Campaign::StatusOf(i, lv), progress.StarsOf(i), place(i));
}

// The barracks, at the bottom right under the road: where victories' money buys unit levels.
void BuildBarracksEntry(GameObject* canvas) {
    const Theme& t = GetTheme();
    GameObject* corner = Widget::Node(canvas, "Barracks");
    Widget::Anchor(corner, {Platform::Edge::High,
                            Platform::Edge::Low,
                            {t.sizes.safeSide + 210, 50 + t.sizes.touch / 2}});
    EasyButton* barracks = Widget::Button(
        corner, "BtnBarracks", {}, {420, t.sizes.touch},
        ManagerLanguage::Get(CampaignTexts::BARRACKS),
        {t.colors.confirm, t.fonts.heading, t.colors.ink, {2 * t.sizes.captionPadding, 8}},
        CampaignTexts::BARRACKS);
    barracks->OnClick([] { Campaign::Open(Campaign::BARRACKS_SCENE); });
    Widget::TableLabel(corner, "Why", {210 - 400, t.sizes.touch / 2 + 40, 0}, {800, 50},
                       CampaignTexts::BUY_LEVELS, {t.fonts.panelTitle, t.colors.money, 1});
}

}  // namespace

void BuildMapScreen(Platform::Scene& scene) {
    const Theme& t = GetTheme();
    GameObject* canvas = BuildMenuBase(scene);
    Widget::TableLabel(canvas, "Title", {0, 330, 0}, {1200, 110}, IDs::LANG_ID_LEVEL_MAP,
                       {t.fonts.title * 0.6f, t.colors.victoryTitle, 0});
    BuildRoad(canvas);
    BuildBarracksEntry(canvas);
    BuildTopBar(canvas);
    BuildMenuServices(scene, canvas, [] { Campaign::Open(Campaign::HOME_SCENE); });
}

// Only hands the engine a builder; no object of the map exists until the scene is loaded.
void RegisterMapScreen(Platform::Engine& engine) {
    engine.RegisterScene(Campaign::MAP_SCENE, [](Platform::Scene& s) { BuildMapScreen(s); });
}

}  // namespace Kolvar
