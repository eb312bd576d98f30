#pragma once
// FloatMath: the single-precision building blocks of the big number and the other utilities:
// powers and logarithms rounded to float, and conversions that saturate instead of overflowing.

#include <cmath>
#include <cstdint>
#include <limits>

namespace Kolvar {

class FloatMath {
  public:
    // x raised to y, computed in double precision and rounded once to float.
    static float PowF(float x, float y) {
        return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
    }
    // 10 raised to a float exponent, in single precision (10^11 is 99,999,997,952).
    static float Pow10F(float e) { return PowF(10.0f, e); }
    // The logarithm of v to the base b (natural logarithms divided), rounded to float.
    static float LogF(float v, float b) {
        return static_cast<float>(std::log(static_cast<double>(v)) /
                                  std::log(static_cast<double>(b)));
    }

    // A wide integer clamped to the 32-bit range.
    static int32_t SatInt(int64_t v) {
        if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
        if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(v);
    }
    // a + b clamped to the 32-bit range.
    static int32_t SatAdd(int32_t a, int64_t b) {
        // Both fit in 64 bits with room: b comes from 32-bit values or a clamped product.
        if (b > INT64_C(1) << 40) b = INT64_C(1) << 40;
        if (b < -(INT64_C(1) << 40)) b = -(INT64_C(1) << 40);
        return SatInt(static_cast<int64_t>(a) + b);
    }
    // v truncated toward zero and clamped to the range of T; NaN gives 0.
    template <class T>
    static T TruncSat(double v) {
        if (std::isnan(v)) return 0;
        if (v >= static_cast<double>(std::numeric_limits<T>::max()))
            return std::numeric_limits<T>::max();
        if (v <= static_cast<double>(std::numeric_limits<T>::min()))
            return std::numeric_limits<T>::min();
        return static_cast<T>(v);
    }
};

}  // namespace Kolvar
