#pragma once
// EndBanner: what the player sees when a battle is over. A moment after a core falls it dims
// the field and shows "Victory" or "Defeat" (texts of the language table) with Retry, which
// opens the battle screen again (the same test battle in test play), and, in test play, Back
// to editor when the screen gives it an action. The campaign adds its account of the battle
// (a RewardView: stars, reward, unlocks, or a hint after a defeat), filled as the banner shows.
// While the battle plays it stays hidden, and it hides again should the battle start anew.

#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace Platform {
class FadeLayer;
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Kolvar {

class BattleSounds;
class EasyButton;
class LogicGame;
class RewardView;

class EndBanner : public Platform::ComponentBase<EndBanner> {
  public:
    // --- Set by the screen ---
    LogicGame* game = nullptr;
    BattleSounds* sounds = nullptr;        // may be none
    Platform::FadeLayer* layer = nullptr;  // the banner's group: opacity, blocks input when shown
    Platform::Text* txtTitle = nullptr;    // "Victory" or "Defeat"
    Platform::Text* txtTitleShadow = nullptr;  // the same text, drawn behind it
    Platform::Image* imgRibbon = nullptr;      // tinted by the outcome
    Platform::GameObject* nPanel = nullptr;    // scaled in as it appears
    EasyButton* btnRetry = nullptr;
    EasyButton* btnBackToEditor = nullptr;  // shown in test play when actBackToEditor is set
    float delay = 0.9f;                     // seconds from the fall to the banner
    float fadeTime = 0.35f;                 // seconds of the fade in

    // Whether the battle on this screen is a test battle, and which: noted when the screen is
    // built, before the battle takes the request.
    bool isTest = false;
    int testLevel = 0, testWave = 0;
    std::string testLoadPath;
    // Back to editor's action (the editor screen's way back); none: the button stays hidden.
    std::function<void()> actBackToEditor;
    // The account of the battle, filled by actReward as the banner shows (won or not); none:
    // the banner shows the outcome alone.
    RewardView* reward = nullptr;
    std::function<void(RewardView&, bool won)> actReward;

    // --- State ---
    // True once the banner shows (it may still be fading in).
    bool shown() const { return shown_; }
    // True when the shown outcome is a victory.
    bool victory() const { return victory_; }

    // Opens the battle screen again; in test play with the same level and wave.
    void OnClickRetry();
    void OnClickBackToEditor();

    void OnStart() override;
    void OnUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    void Show();
    void Hide();
    bool wasPlaying_ = false;
    bool shown_ = false;
    bool victory_ = false;
    float since_ = 0;  // seconds since the battle stopped (displayed time)
};

}  // namespace Kolvar
