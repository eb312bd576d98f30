/*
 * Measures frame times on the steady clock, which never runs backwards, and bounds them: a 3
 * second stall counts as 0.1 seconds.
 */
#include "platform/backend/FrameClock.h"

#include <algorithm>

namespace Platform {

float FrameClock::Clamp(double seconds) {
    return static_cast<float>(std::clamp(seconds, double{kMinDelta}, double{kMaxDelta}));
}

float FrameClock::Tick() {
    const auto now = std::chrono::steady_clock::now();
    const std::optional<std::chrono::steady_clock::time_point> before = last_;
    last_ = now;
    if (!before) return kFirstDelta;
    return Clamp(std::chrono::duration<double>(now - *before).count());
}

}  // namespace Platform
