#include "platform/nrbf/NrbfDateTime.h"

#include <ctime>

namespace Platform {
namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;

// Division rounding towards minus infinity, so dates before 1970 split into seconds correctly.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

NrbfDateTime NrbfDateTime::FromInstantLocal(std::chrono::system_clock::time_point instant) {
    using namespace std::chrono;
    const int64_t unixTicks =
        duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(instant.time_since_epoch())
            .count();
    const int64_t seconds = FloorDiv(unixTicks, kTicksPerSecond);
    const int64_t fraction = unixTicks - seconds * kTicksPerSecond;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is the local clock's offset from UTC at that instant, daylight saving included.
    const int64_t localSeconds = seconds + local.tm_gmtoff;
    return {kUnixEpochTicks + localSeconds * kTicksPerSecond + fraction, DateTimeKind::Local};
}

std::chrono::system_clock::time_point NrbfDateTime::ToInstant() const {
    using namespace std::chrono;
    const int64_t unixTicks = ticks - kUnixEpochTicks;
    int64_t seconds = FloorDiv(unixTicks, kTicksPerSecond);
    const int64_t fraction = unixTicks - seconds * kTicksPerSecond;
    if (kind != DateTimeKind::Utc) {
        // The wall-clock fields of the local date, turned into an instant by the local zone.
        const std::time_t wall = static_cast<std::time_t>(seconds);
        std::tm fields{};
        gmtime_r(&wall, &fields);
        fields.tm_isdst = kind == DateTimeKind::LocalAmbiguous ? 0 : -1;
        seconds = static_cast<int64_t>(std::mktime(&fields));
    }
    const auto since =
        duration<int64_t, std::ratio<1, kTicksPerSecond>>(seconds * kTicksPerSecond + fraction);
    return system_clock::time_point(duration_cast<system_clock::duration>(since));
}

bool NrbfDateTime::Unpack(uint64_t packed, NrbfDateTime& out) {
    const int64_t t = static_cast<int64_t>(packed & ((uint64_t(1) << 62) - 1));
    if (t > kMaxTicks) return false;
    out = {t, static_cast<DateTimeKind>(packed >> 62)};
    return true;
}

}  // namespace Platform
