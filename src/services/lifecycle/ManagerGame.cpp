/*
 * Connects application events to the log, the message popup and the save storage. OnCreate
 * subscribes ShowError, which turns serious log entries into dialogs; OnStart reports a failed
 * earlier save, and pausing or quitting saves the record. The static logToken is shared by all
 * managers, with 0 meaning no subscription.
 */
#include "services/lifecycle/ManagerGame.h"

#include <iostream>

#include "platform/social/SocialSdk.h"
#include "services/popups/PopupMessage.h"
#include "services/storage/ManagerStorage.h"
#include "util/EzText.h"

namespace Kolvar {

void ManagerGame::OnCreate() {
    Claim();
    Platform::SocialSdk::Current().Initialize();
    // The token check keeps a second manager from subscribing again, which would show each error
    // twice.
    if (logToken == 0) logToken = Platform::Log::Subscribe(&ManagerGame::ShowError);
}

void ManagerGame::OnStart() {
    try {
        if (const std::optional<std::string> note = ManagerStorage::TakeSaveNote()) {
            Platform::Log::Warning(*note);
            PopupMessage::Show(*note, "", nullptr, nullptr, "OK", nullptr, "");
        }
    } catch (const std::exception& e) {
        // Logged as an error, this reaches ShowError, which tries a dialog of its own and falls
        // back to standard error.
        Platform::Log::Error("The note about the last save cannot be shown", e.what());
    }
}

void ManagerGame::OnDestroy() {
    // When Release reports false, the subscription is left in place for the manager that still
    // needs it.
    if (!Release()) return;
    Platform::Log::Unsubscribe(logToken);
    logToken = 0;
}

void ManagerGame::ShowError(const std::string& condition, const std::string& stackTrace,
                            Platform::LogType type) {
    // 1. The title by level; other levels show nothing.
    const char* title = nullptr;
    switch (type) {
        case Platform::LogType::Error:
            title = "Error";
            break;
        case Platform::LogType::Assertion:
            title = "Assert";
            break;
        case Platform::LogType::Exception:
            title = "Exception";
            break;
        case Platform::LogType::Info:
        // Because warnings stop here, the one OnStart logs for the save note does not open a
        // second dialog.
        case Platform::LogType::Warning:
            return;
    }
    // 2. Message and trace, shortened.
    const std::string text =
        EzText::StringShorten(condition + "\n\n" + stackTrace, kMaxErrorLength);
    // 3. A dialog of its own, one button.
    try {
        PopupMessage::Show(text, title, nullptr, nullptr, "OK", nullptr, "Cancel");
    } catch (const std::exception& e) {
        // Written here and only here: logging it would bring it back to this handler.
        std::cerr << "[error] the " << title << " dialog could not be shown: " << e.what()
                  << std::endl;
    }
}

void ManagerGame::OnApplicationPause(bool) {
    ManagerStorage::SaveGame();
}

void ManagerGame::OnApplicationQuit() {
    ManagerStorage::SaveGame();
}

}  // namespace Kolvar
