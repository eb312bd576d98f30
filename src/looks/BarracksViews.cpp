/*
 * Fills the barracks' widgets from the campaign progress, the unit data and the save record,
 * without changing any of them. The card and the money text poll: each keeps what it last wrote
 * and compares it with the live values every frame, so no caller has to announce a purchase or a
 * language change. The unit card and the pager are driven by calls instead, and stay as their last
 * Show or Hide left them. Widget pointers are tested before use, so a scene may leave some out.
 */
#include "looks/BarracksViews.h"

#include <algorithm>

#include "campaign/CampaignProgress.h"
#include "campaign/CampaignTexts.h"
#include "campaign/UnitMatchup.h"
#include "campaign/UnitUpgrades.h"
#include "data/IDs.h"
#include "data/UnitData.h"
#include "looks/Theme.h"
#include "looks/UnitArt.h"
#include "looks/UnitFigure.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/skeleton/InterfaceSkeleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/storage/SaveData.h"
#include "services/texts/ManagerLanguage.h"
#include "ui/EasyButton.h"
#include "util/Ez.h"

namespace Kolvar {

namespace {

std::string Money(int value) {
    return Ez::ConvertMoney(value, false, false);
}

// Holds a rarity outside 0..3 to the nearest end, so -1 takes colour 0 and 7 takes colour 3; the
// theme's list must therefore have at least four entries.
Platform::Color RarityColor(int rarity) {
    const auto& colors = GetTheme().colors.rarity;
    return colors[static_cast<size_t>(std::clamp(rarity, 0, 3))];
}

}  // namespace

// ---- A card -----------------------------------------------------------------------------------

std::string BarracksCardView::NowAndNext(int now, int next, bool last) {
    if (last) return std::to_string(now);
    return std::to_string(now) + " \u2192 " + std::to_string(next);
}

// Compares the three inputs that can change while the card is up. The shown values start at -1 and
// an empty string, which lets the first comparison differ even if nothing was drawn yet.
void BarracksCardView::OnLateUpdate() {
    const int lv = UnitUpgrades::LevelOf(CampaignProgress::Instance(), kindId);
    if (lv != shownLevel_ || SaveData::Instance().Money() != shownMoney_ ||
        SaveData::Instance().language != shownLanguage_)
        Refresh();
}

// Rewrites the whole card. An unknown kindId returns before the shown values are stored, so the
// card keeps its old texts and OnLateUpdate can try again on a later frame.
void BarracksCardView::Refresh() {
    const UnitData* kind = UnitData::GetData(kindId);
    if (!kind) return;
    const Theme& t = GetTheme();
    const int lv = UnitUpgrades::LevelOf(CampaignProgress::Instance(), kindId);
    const bool last = lv >= UnitUpgrades::MAX_LEVEL;
    const int money = SaveData::Instance().Money();
    // Stored from the same readings the texts below use; without this OnLateUpdate would find a
    // difference every frame and rebuild all the strings.
    shownLevel_ = lv;
    shownMoney_ = money;
    shownLanguage_ = SaveData::Instance().language;
    if (imgEdge) imgEdge->color = RarityColor(kind->rarity);
    if (txtName) txtName->text = UnitArt(*kind).DisplayName();
    if (txtRarity) {
        txtRarity->text = ManagerLanguage::Get(RarityText(kind->rarity));
        txtRarity->color = RarityColor(kind->rarity);
    }
    if (txtLevel) txtLevel->text = CampaignText(CampaignTexts::UNIT_LEVEL, {std::to_string(lv)});
    if (txtHpTitle) txtHpTitle->text = ManagerLanguage::Get(CampaignTexts::HEALTH);
    if (txtDamageTitle) txtDamageTitle->text = ManagerLanguage::Get(CampaignTexts::DAMAGE);
    // The figure for lv + 1 is worked out at the last level too, and NowAndNext then drops it.
    if (txtHp)
        txtHp->text =
            NowAndNext(UnitUpgrades::Hp(*kind, lv), UnitUpgrades::Hp(*kind, lv + 1), last);
    if (txtDamage)
        txtDamage->text =
            NowAndNext(UnitUpgrades::Damage(*kind, lv), UnitUpgrades::Damage(*kind, lv + 1), last);
    if (btnUpgrade) {
        const int price = UnitUpgrades::Price(*kind, lv);
        btnUpgrade->SetText(last
                                ? ManagerLanguage::Get(CampaignTexts::MAX_LEVEL)
                                : ManagerLanguage::Get(IDs::LANG_ID_UPGRADE) + "  " + Money(price));
        // Money equal to the price is enough for the confirm colour: with a price of 100, 99 is
        // greyed and 100 is not. Only the colour is set here; the button is not disabled.
        if (btnUpgrade->img)
            btnUpgrade->img->color = last || money < price ? t.colors.mapLocked : t.colors.confirm;
    }
}

void BarracksCardView::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(imgEdge);
    visit(txtName);
    visit(txtRarity);
    visit(txtLevel);
    visit(txtHpTitle);
    visit(txtHp);
    visit(txtDamageTitle);
    visit(txtDamage);
    visit(btnUpgrade);
}

// ---- The money --------------------------------------------------------------------------------

void MoneyView::OnStart() {
    // All three figures start equal, so the first display is the true sum and no count runs from
    // zero.
    shown_ = from_ = to_ = SaveData::Instance().Money();
    since_ = countTime;
    Show();
}

void MoneyView::OnUpdate() {
    const int money = SaveData::Instance().Money();
    // A change in the middle of a count starts a new one from the figure on screen, not from the
    // old target, so the number never jumps. The full countTime then runs again.
    if (money != to_) {
        from_ = shown_;
        to_ = money;
        since_ = 0;
    }
    if (shown_ != to_) {
        since_ += Platform::Time::DeltaTime();
        // Going from 100 to 200 with countTime 0.6, after 0.3 seconds p is 0.5 and 150 is shown. A
        // countTime of zero or less gives p = 1 at once, which also avoids the division.
        const float p = countTime > 0 ? std::min(1.0f, since_ / countTime) : 1.0f;
        // The last step takes to_ itself, since float rounding could miss a large sum by a little
        // and the count would then never end.
        shown_ = p >= 1 ? to_ : from_ + static_cast<int>(static_cast<float>(to_ - from_) * p);
        // Show also records the language, so the check below is needed only while no count is
        // running.
        Show();
    } else if (SaveData::Instance().language != shownLanguage_) {
        Show();
    }
}

void MoneyView::Show() {
    shownLanguage_ = SaveData::Instance().language;
    if (txt) txt->text = ManagerLanguage::Get(IDs::LANG_ID_MONEY) + ": " + Money(shown_);
}

void MoneyView::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(txt);
}

// ---- Pages ------------------------------------------------------------------------------------

int PagedGroup::Pages() const {
    if (perPage <= 0) return 1;
    // Rounds up: 9 items at 8 a page give (9 + 7) / 8 = 2 pages, and 8 items give 1. An empty list
    // still counts as one page, which keeps the clamp in Show valid.
    return std::max(1, (static_cast<int>(items.size()) + perPage - 1) / perPage);
}

void PagedGroup::Show(int page) {
    // Clamped again on each call, as items may have shrunk since the last one.
    page_ = std::clamp(page, 0, Pages() - 1);
    // Integer division gives the item's page: at 8 a page, items 0 to 7 are on page 0 and item 8
    // opens page 1. A null entry is skipped but still takes up its place.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]) items[i]->SetActive(static_cast<int>(i) / std::max(perPage, 1) == page_);
    if (nControls) nControls->SetActive(Pages() > 1);
    if (txtPage) txtPage->text = std::to_string(page_ + 1) + " / " + std::to_string(Pages());
}

void PagedGroup::VisitReferences(Platform::ReferenceVisitor& visit) {
    // Taken by reference so that the visitor gets the vector's own pointer and not a copy of it.
    for (Platform::GameObject*& item : items)
        visit(item);
    visit(nControls);
    visit(txtPage);
}

// ---- The unit card ----------------------------------------------------------------------------

std::string UnitInfoView::Names(const std::vector<int>& kinds) {
    std::string text;
    for (int id : kinds) {
        const UnitData* kind = UnitData::GetData(id);
        if (!kind) continue;
        // The separator goes before each name but the first, so a skipped unknown id leaves no
        // stray comma.
        text += (text.empty() ? "" : ", ") + UnitArt(*kind).DisplayName();
    }
    return text.empty() ? "-" : text;
}

// Opens the panel for a kind, or refills it if it is already open. An unknown id changes nothing:
// a card that was open stays, with its old kind. Level and language are read at the moment of the
// call.
void UnitInfoView::Show(int kindId) {
    const UnitData* kind = UnitData::GetData(kindId);
    if (!kind) return;
    kind_ = kindId;
    const int lv = UnitUpgrades::LevelOf(CampaignProgress::Instance(), kindId);
    if (nPanel) nPanel->SetActive(true);
    if (figure) SetUnitFigure(*figure, *kind, false, figureBox);
    if (imgEdge) imgEdge->color = RarityColor(kind->rarity);
    if (txtName) txtName->text = UnitArt(*kind).DisplayName();
    if (txtRarity) {
        txtRarity->text = ManagerLanguage::Get(RarityText(kind->rarity)) + "  \u00b7  " +
                          CampaignText(CampaignTexts::UNIT_LEVEL, {std::to_string(lv)});
        txtRarity->color = RarityColor(kind->rarity);
    }
    if (txtStats)
        txtStats->text = ManagerLanguage::Get(CampaignTexts::HEALTH) + " " +
                         std::to_string(UnitUpgrades::Hp(*kind, lv)) + "    " +
                         ManagerLanguage::Get(CampaignTexts::DAMAGE) + " " +
                         std::to_string(UnitUpgrades::Damage(*kind, lv));
    const UnitMatchup* matchup = UnitMatchup::Of(kindId);
    if (txtGoodTitle) txtGoodTitle->text = ManagerLanguage::Get(CampaignTexts::GOOD_AGAINST);
    if (txtWeakTitle) txtWeakTitle->text = ManagerLanguage::Get(CampaignTexts::WEAK_AGAINST);
    // A kind without a matchup entry is given an empty list, which Names turns into "-".
    if (txtGood) txtGood->text = Names(matchup ? matchup->goodAgainst : std::vector<int>{});
    if (txtWeak) txtWeak->text = Names(matchup ? matchup->weakAgainst : std::vector<int>{});
}

void UnitInfoView::Hide() {
    kind_ = 0;
    if (nPanel) nPanel->SetActive(false);
}

bool UnitInfoView::shown() const {
    // Asks the panel itself, so the answer stays right if something else switches it off; without
    // a panel it is false.
    return nPanel && nPanel->activeSelf();
}

void UnitInfoView::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(nPanel);
    visit(figure);
    visit(imgEdge);
    visit(txtName);
    visit(txtRarity);
    visit(txtStats);
    visit(txtGoodTitle);
    visit(txtGood);
    visit(txtWeakTitle);
    visit(txtWeak);
}

}  // namespace Kolvar
