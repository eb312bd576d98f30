#pragma once
// BackKey: Escape, and a phone's Back button (which the backends deliver as Escape), on a menu
// screen. With a dialog open it closes the topmost one (a two-button message as its Cancel
// would); with none it does the screen's own step back: the map goes home, home asks before
// the game quits.

#include <functional>

#include "platform/engine/Component.h"

namespace Kolvar {

class BackKey : public Platform::ComponentBase<BackKey> {
  public:
    using Action = std::function<void()>;

    // --- Settings (with the screen) ---
    Action back;  // the screen's step back when no dialog is open; none: nothing

    void OnUpdate() override;

    // Closes the topmost dialog of the screen's popup layer; false when none is open.
    static bool CloseTopDialog();
    // Home's step back: asks whether to quit, where the application may end itself.
    static void AskToQuit();
};

}  // namespace Kolvar
