#pragma once
// Toast: one queued message of ManagerToast and the seconds it stays fully visible.

#include <string>

namespace Kolvar {

struct Toast {
    std::string mess;  // the message text
    float time = 0;    // seconds at full opacity

    Toast(std::string m, float t) : mess(std::move(m)), time(t) {}
};

}  // namespace Kolvar
