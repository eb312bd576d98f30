#pragma once
// Notification: one local notification to show at a time. Options not set keep the platform's
// defaults; an empty icon name stands for the application's own icon.

#include <chrono>
#include <string>

namespace Platform {

struct Notification {
    std::string title;
    std::string text;
    std::chrono::system_clock::time_point fireTime;  // when it shows
    std::string smallIcon;                           // "" : the default small icon
    std::string largeIcon;                           // "" : none
};

}  // namespace Platform
