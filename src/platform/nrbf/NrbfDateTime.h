#pragma once
// NrbfDateTime: a date and time as the binary object stream stores it: ticks of 100 ns since
// 0001-01-01 00:00:00 on the clock its kind names (local or UTC), packed in 8 bytes with the kind
// in the top two bits.

#include <chrono>
#include <cstdint>

namespace Platform {

enum class DateTimeKind : uint8_t {
    Unspecified = 0,
    Utc = 1,
    Local = 2,
    LocalAmbiguous = 3,  // local, in the repeated hour when daylight saving time ends
};

struct NrbfDateTime {
    // Ticks of the last moment of the year 9999, the largest date the format allows.
    static constexpr int64_t kMaxTicks = 3155378975999999999;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr int64_t kUnixEpochTicks = 621355968000000000;

    int64_t ticks = 0;  // 100 ns units since 0001-01-01 00:00:00 on the kind's clock
    DateTimeKind kind = DateTimeKind::Unspecified;

    // The local wall-clock time at an instant, of kind Local.
    static NrbfDateTime FromInstantLocal(std::chrono::system_clock::time_point instant);
    // The instant this date stands for: Utc as it is; Local and Unspecified read on the local
    // clock (as the format's own platform does).
    std::chrono::system_clock::time_point ToInstant() const;

    // The 8 stored bytes as one number: ticks in the low 62 bits, the kind in the top 2.
    uint64_t Pack() const { return static_cast<uint64_t>(ticks) | uint64_t(kind) << 62; }
    // The date of a stored number; false when its ticks lie past kMaxTicks.
    static bool Unpack(uint64_t packed, NrbfDateTime& out);

    bool operator==(const NrbfDateTime&) const = default;
};

}  // namespace Platform
