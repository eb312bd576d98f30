#pragma once
// NotificationService: the platform's local notifications. Channels are registered by id;
// notifications are sent on a channel and shown at their fire time; the application can cancel
// all of its own, scheduled and shown. The desktop build uses DesktopNotificationService; a
// phone build installs its platform's service with Use.

#include <string>

#include "platform/notify/Notification.h"
#include "platform/notify/NotificationChannel.h"

namespace Platform {

class NotificationService {
  public:
    virtual ~NotificationService() = default;

    // Registers a channel, or updates the one with the same id.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules a notification on a registered channel and returns its identifier; throws
    // std::invalid_argument when no channel has that id.
    virtual int SendNotification(const Notification& notification,
                                 const std::string& channelId) = 0;
    // Cancels every notification of the application, scheduled and shown.
    virtual void CancelAllNotifications() = 0;

    // --- The service in use ---
    // The service game code talks to: the desktop one unless a backend set another.
    static NotificationService& Current();
    // Backend use: the service from now on (nullptr: the desktop one again); it must outlive
    // its use.
    static void Use(NotificationService* service);
};

}  // namespace Platform
