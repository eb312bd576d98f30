#pragma once
// RewardView: the end banner's account of the battle. After a victory the stars earned appear
// one by one (each pops in from large), the money and experience paid count up from 0, the
// level's best stars are shown, and a unit kind the victory unlocked is shown on a card under
// "Unlocked". After a defeat it shows what beat the player and a hint. Every part animates on
// displayed time (a long frame jumps to the end), from the moment Show is called.

#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Vec3.h"

namespace Platform {
class GameObject;
class InterfaceSkeleton;
class Text;
}  // namespace Platform

namespace Kolvar {

class RewardView : public Platform::ComponentBase<RewardView> {
  public:
    // When each part appears, in seconds from Show.
    static constexpr float STAR_FIRST = 0.35f;  // the first star
    static constexpr float STAR_GAP = 0.4f;     // between two stars
    static constexpr float STAR_POP = 0.25f;    // a star's pop from large
    static constexpr float COUNT_FROM = 0.3f;   // the counters start
    static constexpr float COUNT_TIME = 1.2f;   // and reach their figure after this long

    // --- Settings (with the screen) ---
    std::array<Platform::Text*, 3> txtStars{};
    Platform::Text* txtMoney = nullptr;
    Platform::Text* txtExp = nullptr;
    Platform::Text* txtBest = nullptr;
    Platform::GameObject* nVictory = nullptr;   // the stars, counters and best
    Platform::GameObject* nUnlocked = nullptr;  // the unlocked card
    Platform::Text* txtUnlockedName = nullptr;
    Platform::InterfaceSkeleton* unlockedFigure = nullptr;
    Platform::Vec2 unlockedBox{220, 220};
    Platform::GameObject* nDefeat = nullptr;  // what beat the player and the hint
    Platform::Text* txtBeatenBy = nullptr;
    Platform::Text* txtHint = nullptr;

    // A victory: stars (0 to 3) earned, the money and experience paid, the level's best stars,
    // and the kind unlocked (0: none).
    void ShowVictory(int stars, int money, int exp, int best, int unlockedKind);
    // A defeat: who beat the player (empty: not known) and the hint (empty: none).
    void ShowDefeat(const std::string& beatenBy, const std::string& hint);
    void Hide();

    // The stars shown and the scale of the last one t seconds after Show.
    static int StarsShown(float t, int stars);
    static float StarScale(float t, int index);
    // The figure a counter shows t seconds after Show (0 before it starts).
    static int CountShown(float t, int value);

    void OnUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    void ShowFrame();
    bool playing_ = false;
    float since_ = 0;
    int stars_ = 0, money_ = 0, exp_ = 0;
};

}  // namespace Kolvar
