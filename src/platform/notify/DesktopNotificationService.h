#pragma once
// DesktopNotificationService: local notifications without a phone. Channels and scheduled
// notifications are kept in this process and every step is written to the log as information;
// nothing is shown on screen.

#include <string>
#include <vector>

#include "platform/notify/NotificationService.h"

namespace Platform {

class DesktopNotificationService : public NotificationService {
  public:
    struct Scheduled {
        int id;
        std::string channelId;
        Notification notification;
    };

    void RegisterChannel(const NotificationChannel& channel) override;
    int SendNotification(const Notification& notification, const std::string& channelId) override;
    void CancelAllNotifications() override;

    // The registered channels, in registration order.
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    // The notifications scheduled and not cancelled, in the order they were sent.
    const std::vector<Scheduled>& scheduled() const { return scheduled_; }

  private:
    std::vector<NotificationChannel> channels_;
    std::vector<Scheduled> scheduled_;
    int nextId_ = 1;
};

}  // namespace Platform
