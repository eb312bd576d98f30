// The code-made shapes' coverage rounds as std::lround does, at the halves and just beside them
// (where adding a half in single precision would round the wrong way).

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/ShapeMask.h"

using namespace Platform;

TEST(ShapeMask, RoundedByteRoundsAsLroundAtEveryHalfAndItsNeighbours) {
    for (int k = 0; k < 256; ++k) {
        const float half = static_cast<float>(k) - 0.5f;
        for (float v :
             {static_cast<float>(k), half, std::nextafter(half, 0.0f), std::nextafter(half, 256.0f),
              std::nextafter(static_cast<float>(k), 0.0f)}) {
            if (v < 0 || v > 255) continue;
            ASSERT_EQ(RoundedByte(v), std::lround(v)) << "at " << v;
        }
    }
    // Coverage across the edge: full inside, none outside, the steps between as lround gives.
    for (float d = -2; d <= 2; d += 1.0f / 1024)
        ASSERT_EQ(ShapeCoverage(d), std::lround(std::clamp(0.5f - d, 0.0f, 1.0f) * 255)) << d;
}
