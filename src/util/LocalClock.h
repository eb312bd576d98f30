#pragma once
// LocalClock: the device's local date and time, the clock an absence is measured on.

#include <chrono>

namespace Kolvar {

// A moment on the device's local clock (the save file keeps the last one as a date and time).
using DateTime = std::chrono::local_time<std::chrono::system_clock::duration>;

class LocalClock {
  public:
    // The present moment in the device's local time zone.
    static DateTime Now();
};

}  // namespace Kolvar
