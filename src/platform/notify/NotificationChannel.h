#pragma once
// NotificationChannel: the settings of one local-notification channel, with the platform's
// numeric values for importance and lock-screen visibility.

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

enum class NotificationImportance : int { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

enum class LockScreenVisibility : int { Secret = -1, Private = 0, Public = 1 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool canBypassDnd = false;  // may sound while do-not-disturb is on
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<int64_t> vibrationPattern;  // milliseconds off, on, off, ...; empty: none
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Public;
};

}  // namespace Platform
