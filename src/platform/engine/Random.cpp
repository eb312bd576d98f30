#include "platform/engine/Random.h"

namespace Platform {

void Rng::Seed(uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    NextU32();
    state_ += seed ^ 0x853c49e6748fea9bULL;
    NextU32();
}

uint32_t Rng::NextU32() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Rng::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely whatever the span.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw = NextU32();
    while (draw >= limit)
        draw = NextU32();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float Rng::Range(float min, float max) {
    // 24 random bits over 2^24 - 1 steps: exactly representable, and both 0 and 1 can come up.
    const uint32_t bits = NextU32() >> 8u;
    const float unit = static_cast<float>(bits) / 16777215.0f;
    const float value = min + (max - min) * unit;
    // Rounding in the sum could step past a bound; the draw never leaves [min, max].
    const float lo = min < max ? min : max, hi = min < max ? max : min;
    return value < lo ? lo : (value > hi ? hi : value);
}

Rng& Random::Generator() {
    static Rng generator(1);
    return generator;
}

}  // namespace Platform
