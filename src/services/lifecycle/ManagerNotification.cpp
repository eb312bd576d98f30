/*
 * Describes one notification channel, registers it with the notification service and sends or
 * cancels notifications through that service. OnStart has to run before AddNotification, since
 * messages are sent under the channel id it fills in.
 */
#include "services/lifecycle/ManagerNotification.h"

#include "platform/notify/NotificationService.h"

namespace Kolvar {

using Platform::NotificationService;

void ManagerNotification::OnStart() {
    // Starts from a default channel, so earlier values do not survive in fields that are not set
    // below.
    channel = {};
    channel.id = "Kolvar";
    channel.name = "Kolvar";
    channel.description = "Get Daily and Time Rewards";
    channel.importance = Platform::NotificationImportance::High;
    channel.canBypassDnd = false;
    channel.canShowBadge = false;
    channel.enableLights = false;
    channel.enableVibration = false;
    channel.vibrationPattern.clear();
    channel.lockScreenVisibility = Platform::LockScreenVisibility::Private;
    NotificationService::Current().RegisterChannel(channel);
}

void ManagerNotification::AddNotification(const std::string& title, const std::string& content,
                                          std::chrono::system_clock::time_point time) {
    Platform::Notification notification;
    notification.title = title;
    notification.text = content;
    // The time is passed on unchecked; handling one already past is left to the service.
    notification.fireTime = time;
    NotificationService::Current().SendNotification(notification, channel.id);
}

void ManagerNotification::OnApplicationPause(bool paused) {
    if (!paused) NotificationService::Current().CancelAllNotifications();
}

void ManagerNotification::OnApplicationQuit() {
    NotificationService::Current().CancelAllNotifications();
}

}  // namespace Kolvar
