#pragma once
// FirstBattleTutorial: the guided first battle. Ten steps, the texts 8 to 17 of the language
// table, each a tutorial step of ManagerTutorial (the screen dimmed, the battle's time frozen,
// the step's target lifted above the dimming), opened in turn from the player record's stepTuT.
// Next completes the open step; Skip ends the tutorial at once. Either way stepTuT ends at 10,
// past the save file's gate, and the game is saved, so progress is kept from then on.
//
// The Next and Skip buttons (controls) are moved onto the tutorial's cover so that they stay
// above the dimming.

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace Platform {
class GameObject;
}

namespace Kolvar {

class EasyButton;

class FirstBattleTutorial : public Platform::ComponentBase<FirstBattleTutorial> {
  public:
    static constexpr int kSteps = 10;

    // --- Settings (with the screen) ---
    // The object each step points at, by step; a missing one falls back to the first target.
    std::vector<Platform::GameObject*> targets;
    // Targets that show only during their step (marks over a spot of the field).
    std::vector<Platform::GameObject*> marks;
    Platform::GameObject* controls = nullptr;  // holds the Next and Skip buttons
    int lineLength = 30;                       // characters per line of the bubble
    EasyButton* btnNext = nullptr;
    EasyButton* btnSkip = nullptr;
    bool on = true;  // the first battle of the campaign; off elsewhere

    // True while the tutorial has steps left for this player.
    static bool Pending();
    // Completes the open step and opens the next one.
    void Next();
    // Ends the tutorial without the steps left.
    void Skip();
    // text broken into lines of at most length characters at spaces (a longer word keeps its
    // own line).
    static std::string Wrap(const std::string& text, int length);

    void OnStart() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    void ShowStep(int step);
    void Closed();
    void Finish();
    bool showing_ = false;
    Platform::GameObject* shown_ = nullptr;
};

}  // namespace Kolvar
