#pragma once
// BattlePause: the battle's pause and speed. The pause button, Escape, P and the window losing
// focus (the application pausing) open the pause panel and stop the battle's clock; Resume
// closes it. The speed switch plays at 1x or 2x and is kept in the campaign's progress for the
// next battle. While a tutorial step is open its own frozen clock wins; leaving the screen gives
// the next screen the normal speed.

#include "platform/engine/Component.h"
#include "platform/engine/Transient.h"

namespace Platform {
class GameObject;
}

namespace Kolvar {

class LogicGame;

class BattlePause : public Platform::ComponentBase<BattlePause> {
  public:
    // --- Settings (with the screen) ---
    LogicGame* game = nullptr;
    Platform::GameObject* panel = nullptr;  // shown while paused
    // --- State ---
    bool paused = false;
    float speed = 1;  // 1 or 2

    void Pause();
    void Resume();
    // Switches between 1x and 2x and keeps the choice in the campaign's progress.
    void ToggleSpeed();

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pausing) override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    static bool TutorialOpen();
    // True while the pause keeps an open tutorial step hidden.
    Platform::Transient<bool> tutorialAside_ = false;
};

}  // namespace Kolvar
