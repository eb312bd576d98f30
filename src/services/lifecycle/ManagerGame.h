#pragma once
// ManagerGame: the application manager. Its game-speed factor TIME_SCALE scales every battle
// timer and movement (1 normally, 0 while a tutorial step holds the game). While it lives it
// turns every error, assertion and exception of the engine's log into a message dialog of its
// own, titled "Error", "Assert" or "Exception" (they stack, the newest on top), and it saves
// the player record whenever the application is paused, resumed or closed.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/LiveInstance.h"
#include "platform/engine/Log.h"

namespace Kolvar {

class ManagerGame : public Platform::ComponentBase<ManagerGame>,
                    public Platform::LiveInstance<ManagerGame, "ManagerGame"> {
  public:
    // The game-speed factor; 1 at start.
    static inline float TIME_SCALE = 1;
    // Dialog texts longer than this many characters are shortened (499 and "...").
    static constexpr int kMaxErrorLength = 500;

    // The log subscriber: a dialog for an error, an assertion or an exception; nothing for
    // other levels. A failure to show the dialog is written once to standard error and is not
    // fed back into the log.
    static void ShowError(const std::string& condition, const std::string& stackTrace,
                          Platform::LogType type);

    // Sets the live manager, initialises the social SDK and subscribes ShowError to the log
    // (one subscription, however many managers are made).
    void OnCreate() override;
    // Tells the player, in a dialog, that the last save failed and why, when it did
    // (ManagerStorage::TakeSaveNote).
    void OnStart() override;
    // The last live manager takes the subscription with it: the dialogs need the popup layer
    // of the screen.
    void OnDestroy() override;
    // Paused or resumed: the player record is saved (the tutorial gate applies).
    void OnApplicationPause(bool paused) override;
    // Closing: the player record is saved.
    void OnApplicationQuit() override;

  private:
    static inline int logToken = 0;  // the log subscription, 0 when none
};

}  // namespace Kolvar
