/*
 * Keeps channels and sent notifications in two vectors and writes each change to the log. A send
 * is accepted only if its channel id is already in the channel list, so registration has to come
 * first. The fire time is merely stored and logged: no timer acts on it, and an entry stays in the
 * list until everything is cancelled.
 */
#include "platform/notify/DesktopNotificationService.h"

#include <ctime>
#include <stdexcept>

#include "platform/engine/Log.h"

namespace Platform {
namespace {

// "2024-06-07 18:30:00" on the local clock.
std::string LocalText(std::chrono::system_clock::time_point t) {
    // localtime_r fills the caller's own struct, not a shared static one. The text takes 19
    // characters plus the terminator for a four-digit year, so 32 bytes suffice.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

void DesktopNotificationService::RegisterChannel(const NotificationChannel& channel) {
    // Ids stay unique: a repeated id overwrites the entry in place and keeps its position.
    for (auto& c : channels_) {
        if (c.id == channel.id) {
            c = channel;
            Log::Info("notification channel \"" + channel.id + "\" updated");
            return;
        }
    }
    channels_.push_back(channel);
    Log::Info("notification channel \"" + channel.id + "\" registered");
}

int DesktopNotificationService::SendNotification(const Notification& notification,
                                                 const std::string& channelId) {
    bool known = false;
    for (const auto& c : channels_)
        known = known || c.id == channelId;
    // Checked before an id is taken, so a refused send uses up no number and stores nothing.
    if (!known)
        throw std::invalid_argument("no notification channel \"" + channelId +
                                    "\" is registered; register it before sending");
    // Cancelling does not reset the counter: after ids 1 and 2 are cancelled, the next is 3.
    const int id = nextId_++;
    scheduled_.push_back({id, channelId, notification});
    Log::Info("notification " + std::to_string(id) + " scheduled on \"" + channelId + "\" for " +
                  LocalText(notification.fireTime),
              notification.title + "\n" + notification.text);
    return id;
}

void DesktopNotificationService::CancelAllNotifications() {
    // Logged before the clear, while the size still tells how many are dropped.
    Log::Info("notifications cancelled: " + std::to_string(scheduled_.size()));
    scheduled_.clear();
}

}  // namespace Platform
