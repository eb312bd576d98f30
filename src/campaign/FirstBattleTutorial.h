#pragma once
// FirstBattleTutorial: the guided first battle. Ten steps, the texts 8 to 17 of the language
// table, each a tutorial step of ManagerTutorial (the screen dimmed, the battle's time frozen,
// the step's target lifted above the dimming), opened in turn from the player record's stepTuT.
// Next completes the open step; Skip ends the tutorial at once. Either way stepTuT ends at 10,
// past the save file's gate, and the game is saved, so progress is kept from then on.
//
// The Next and Skip buttons (controls) are moved onto the tutorial's cover so that they stay
// above the dimming.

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
    Platform::GameObject* controls = nullptr;  // holds the Next and Skip buttons
    EasyButton* btnNext = nullptr;
    EasyButton* btnSkip = nullptr;
    bool on = true;  // the first battle of the campaign; off elsewhere

    // True while the tutorial has steps left for this player.
    static bool Pending();
    // Completes the open step and opens the next one.
    void Next();
    // Ends the tutorial without the steps left.
    void Skip();

    void OnStart() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    void ShowStep(int step);
    void Closed();
    void Finish();
    bool showing_ = false;
};

}  // namespace Kolvar
