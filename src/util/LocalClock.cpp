/*
 * Shifts the system clock's UTC reading by the zone offset that localtime_r reports for that same
 * instant, daylight saving included.
 */
#include "util/LocalClock.h"

#include <ctime>

namespace Kolvar {

DateTime LocalClock::Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    return DateTime{now.time_since_epoch() + std::chrono::seconds{local.tm_gmtoff}};
}

}  // namespace Kolvar
