#pragma once
// The engine's seeded random generator. Its arithmetic is our own (a 64-bit PCG step and
// integer-only draws), so a seed gives the same sequence with every compiler and library.

#include <cstdint>

namespace Platform {

class Rng {
  public:
    explicit Rng(uint64_t seed = 1) { Seed(seed); }

    // Restarts the sequence from a seed.
    void Seed(uint64_t seed);
    // Next 32 random bits.
    uint32_t NextU32();
    // Uniform integer in [min, maxExclusive); returns min when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    // Uniform float in [min, max], both bounds included.
    float Range(float min, float max);

  private:
    uint64_t state_ = 0;
    uint64_t inc_ = 1;
};

// The engine's one generator, used by every draw the game makes.
class Random {
  public:
    // Restarts the engine's generator from a seed.
    static void InitState(uint64_t seed) { Generator().Seed(seed); }
    // Uniform integer in [min, maxExclusive); min when maxExclusive <= min.
    static int Range(int min, int maxExclusive) { return Generator().Range(min, maxExclusive); }
    // Uniform float in [min, max], both bounds included.
    static float Range(float min, float max) { return Generator().Range(min, max); }
    // Uniform float in [0, 1], both bounds included.
    static float Value() { return Generator().Range(0.0f, 1.0f); }
    // The generator itself.
    static Rng& Generator();
};

}  // namespace Platform
