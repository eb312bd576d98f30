/*
 * Presents a battle's outcome, with each animated value worked out from the seconds elapsed rather
 * than stepped frame by frame. ShowVictory stores clamped figures, resets the clock and draws the
 * first frame; OnUpdate then advances the clock and ShowFrame redraws until stars and counters
 * have settled. ShowDefeat and Hide stop the clock, so later updates leave the panels alone.
 */
#include "looks/RewardView.h"

#include <algorithm>
#include <cmath>

#include "campaign/CampaignTexts.h"
#include "data/IDs.h"
#include "data/UnitData.h"
#include "looks/Theme.h"
#include "looks/UnitArt.h"
#include "looks/UnitFigure.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/skeleton/InterfaceSkeleton.h"
#include "platform/ui/Text.h"
#include "services/texts/ManagerLanguage.h"
#include "util/Ez.h"

namespace Kolvar {

namespace {

constexpr const char* kStar = "\u2605";
constexpr const char* kHollowStar = "\u2606";
// How large a star starts its pop.
constexpr float kPopFrom = 1.8f;

void SetActive(Platform::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

std::string Stars(int stars) {
    std::string text;
    for (int i = 0; i < 3; ++i)
        text += i < stars ? kStar : kHollowStar;
    return text;
}

}  // namespace

int RewardView::StarsShown(float t, int stars) {
    if (t < STAR_FIRST) return 0;
    const int shown = 1 + static_cast<int>((t - STAR_FIRST) / STAR_GAP);
    return std::clamp(shown, 0, std::clamp(stars, 0, 3));
}

// Halfway through the pop p is 0.5, the eased part 0.75 and the scale 1.8 - 0.8 * 0.75 = 1.2. The
// clamp holds 1.8 before the star's turn and 1 after it.
float RewardView::StarScale(float t, int index) {
    const float from = STAR_FIRST + STAR_GAP * static_cast<float>(index);
    const float p = std::clamp((t - from) / STAR_POP, 0.0f, 1.0f);
    return kPopFrom + (1 - kPopFrom) * (1 - (1 - p) * (1 - p));
}

int RewardView::CountShown(float t, int value) {
    const float p = std::clamp((t - COUNT_FROM) / COUNT_TIME, 0.0f, 1.0f);
    // Eased out: fast at first, settling on the figure.
    const float eased = 1 - (1 - p) * (1 - p);
    // A finished count returns value itself, since a large int can lose digits as a float. Halfway
    // through, a value of 50 gives 37.5 and shows 37.
    return p >= 1 ? value : static_cast<int>(std::floor(static_cast<float>(value) * eased));
}

void RewardView::ShowVictory(int stars, int money, int exp, int best, int unlockedKind) {
    playing_ = true;
    since_ = 0;
    stars_ = std::clamp(stars, 0, 3);
    money_ = std::max(0, money);
    exp_ = std::max(0, exp);
    SetActive(nVictory, true);
    SetActive(nDefeat, false);
    // The larger of the two keeps the best from reading lower than the stars just earned: best 1
    // with 3 earned shows three.
    if (txtBest)
        txtBest->text = CampaignText(CampaignTexts::BEST) + " " + Stars(std::max(best, stars_));
    const UnitData* kind = unlockedKind ? UnitData::GetData(unlockedKind) : nullptr;
    SetActive(nUnlocked, kind != nullptr);
    if (kind) {
        if (txtUnlockedName) txtUnlockedName->text = UnitArt(*kind).DisplayName();
        if (unlockedFigure) SetUnitFigure(*unlockedFigure, *kind, false, unlockedBox);
    }
    ShowFrame();
}

// Both texts are written even when empty, so nothing from an earlier defeat stays in them.
void RewardView::ShowDefeat(const std::string& beatenBy, const std::string& hint) {
    playing_ = false;
    SetActive(nVictory, false);
    SetActive(nUnlocked, false);
    SetActive(nDefeat, !beatenBy.empty() || !hint.empty());
    if (txtBeatenBy) txtBeatenBy->text = beatenBy;
    if (txtHint) txtHint->text = hint;
}

void RewardView::Hide() {
    playing_ = false;
    SetActive(nVictory, false);
    SetActive(nUnlocked, false);
    SetActive(nDefeat, false);
}

void RewardView::OnUpdate() {
    if (!playing_) return;
    since_ += Platform::Time::DeltaTime();
    ShowFrame();
}

// With 3 stars the last pop ends at 1.4 seconds and the counters at 1.5, so the counters decide
// when playing_ is cleared, after the settled frame is drawn.
void RewardView::ShowFrame() {
    const Theme& t = GetTheme();
    const int shown = StarsShown(since_, stars_);
    for (int i = 0; i < 3; ++i) {
        Platform::Text* star = txtStars[i];
        if (!star) continue;
        const bool lit = i < shown;
        star->text = lit ? kStar : kHollowStar;
        star->color = lit ? t.colors.star : t.colors.mapLocked;
        const float s = lit ? StarScale(since_, i) : 1.0f;
        star->gameObject()->SetLocalScale({s, s, 1});
    }
    if (txtMoney)
        txtMoney->text = ManagerLanguage::Get(IDs::LANG_ID_MONEY) + " +" +
                         Ez::ConvertMoney(CountShown(since_, money_), false, false);
    if (txtExp)
        txtExp->text = ManagerLanguage::Get(IDs::LANG_ID_EXP) + " +" +
                       Ez::ConvertMoney(CountShown(since_, exp_), false, false);
    // Done once every star is lit and the counters stand.
    if (shown >= stars_ && since_ >= COUNT_FROM + COUNT_TIME &&
        since_ >= STAR_FIRST + STAR_GAP * static_cast<float>(std::max(stars_ - 1, 0)) + STAR_POP)
        playing_ = false;
}

void RewardView::VisitReferences(Platform::ReferenceVisitor& visit) {
    for (Platform::Text*& star : txtStars)
        visit(star);
    visit(txtMoney);
    visit(txtExp);
    visit(txtBest);
    visit(nVictory);
    visit(nUnlocked);
    visit(txtUnlockedName);
    visit(unlockedFigure);
    visit(nDefeat);
    visit(txtBeatenBy);
    visit(txtHint);
}

}  // namespace Kolvar
