#pragma once
// ManagerNotification: sets up the game's local-notification channel "Kolvar" before its first
// frame and clears the game's notifications, scheduled and shown, whenever the application comes
// back to the foreground or quits.

#include <chrono>
#include <string>

#include "platform/engine/Component.h"
#include "platform/notify/NotificationChannel.h"

namespace Kolvar {

class ManagerNotification : public Platform::ComponentBase<ManagerNotification> {
  public:
    Platform::NotificationChannel channel;  // filled before the first frame

    // Fills channel with the game's settings and registers it with the notification service.
    void OnStart() override;
    // Sends one notification on the channel (the default small icon, other options at their
    // defaults); the identifier the service returns is not kept.
    void AddNotification(const std::string& title, const std::string& content,
                         std::chrono::system_clock::time_point time);
    // Does nothing.
    void RegisterNotification() {}

    // Resumed (paused false): cancels every notification of the game. Paused: nothing.
    void OnApplicationPause(bool paused) override;
    // Cancels every notification of the game.
    void OnApplicationQuit() override;
};

}  // namespace Kolvar
