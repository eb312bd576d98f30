// Faults found by fuzzing and review in the utilities, kept with the inputs that showed them:
// big numbers with a huge power wrote out gigabytes of digits, and a fair list with a weight
// beyond 2^24 never ended.

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "util/BigNumberAlpha.h"
#include "util/EzRandom.h"
#include "util/LogCapture.h"

using Kolvar::BigNumberAlpha;
using Kolvar::EzRandom;

namespace {

using BigNumberFuzzRegression = KolvarTest::LogCapture;

// Found by fuzz_bignumber: the text 1E2147483647 asked GetString (and the conversions, which
// read its text) for a text of 2^31 digits.
TEST_F(BigNumberFuzzRegression, AHugePowerIsWrittenInNotation) {
    const BigNumberAlpha huge("1E2147483647");
    ASSERT_EQ(huge.pow, INT_MAX - 11);
    const std::string notation = huge.GetNotationString();
    EXPECT_EQ(notation, "10E+2147483646");

    EXPECT_EQ(huge.GetString(true), notation);
    EXPECT_EQ(huge.GetString(false), notation);
    EXPECT_EQ(TakeErrors(),
              std::vector<std::string>(2, "Value has too many digits to write out: " + notation));

    const std::string invalid = "Value is invalid, can not be Integer! " + notation;
    EXPECT_EQ(huge.ToInt(), INT32_MAX);
    EXPECT_EQ(huge.ToLong(), INT64_MAX);
    EXPECT_EQ(huge.ToFloat(), FLT_MAX);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>(3, invalid));
}

TEST_F(BigNumberFuzzRegression, AllDigitsUpToTheLimit) {
    const int limit = BigNumberAlpha::MAX_WRITTEN_DIGITS;
    const BigNumberAlpha atLimit(5.0f, limit - 1);  // 5 x 10^(limit - 1): limit digits
    ASSERT_EQ(atLimit.Length(), limit);
    const std::string digits = atLimit.GetString(true);
    EXPECT_EQ(digits.size(), static_cast<size_t>(limit));
    EXPECT_EQ(digits.front(), '5');
    EXPECT_EQ(digits.find_first_not_of('0', 7), std::string::npos) << "seven digits, then zeros";
    EXPECT_TRUE(TakeErrors().empty());

    const BigNumberAlpha beyond(5.0f, limit);
    EXPECT_EQ(beyond.GetString(true), beyond.GetNotationString());
    EXPECT_EQ(TakeErrors().size(), 1u);
}

// Found by review of the weighted draws: subtracting 1 from a float beyond 2^24 can leave it
// as it was (16777220 - 1 rounds back to 16777220), so the guaranteed picks never ended.
TEST(EzRandomFuzzRegression, WeightsBeyondWhatAFloatCountsAreRefusedUnchanged) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::vector<float>> cases = {
        {16777220.0f}, {33554432.0f}, {inf}, {1e30f}, {0.5f, 16777216.0f, 1.0f}};
    for (const auto& weights : cases) {
        std::vector<float> list = weights;
        EXPECT_THROW(EzRandom::GetRandomListFair(list, 1), std::invalid_argument);
        EXPECT_EQ(list, weights) << "the caller's list is left as it was";
    }
}

TEST(EzRandomFuzzRegression, LargeWeightsGiveEveryGuaranteedPickQuickly) {
    Platform::Random::InitState(11);
    std::vector<float> list = {100000.5f, 0.25f};
    const std::vector<int> picks = EzRandom::GetRandomListFair(list, 3);
    EXPECT_EQ(picks, std::vector<int>(100000, 0));
    EXPECT_EQ(list, (std::vector<float>{0.5f, 0.25f}));
}

// The shuffle finds the k-th pick left instead of closing the gap in the list; the order it
// gives for a seed is the one taking and closing the gap gives.
TEST(EzRandomFuzzRegression, TheShuffleKeepsItsOrderForASeed) {
    std::vector<float> weights = {3, 0.5f, 2, 1, 0.75f, 4, 0.25f};
    Platform::Random::InitState(42);
    std::vector<float> list = weights;
    const std::vector<int> shuffled = EzRandom::GetRandomListFair(list, 15);

    // The same draws, shuffled by taking a pick and closing the gap.
    Platform::Random::InitState(42);
    std::vector<int> picks;
    for (size_t i = 0; i < weights.size(); ++i)
        for (; weights[i] >= 1; weights[i] -= 1)
            picks.push_back(static_cast<int>(i));
    while (picks.size() < 15) {
        const int j = EzRandom::GetRandomWithUnlimitedChance(weights);
        weights[static_cast<size_t>(j)] = std::max(weights[static_cast<size_t>(j)] - 1, 0.0f);
        picks.push_back(j);
    }
    std::vector<int> expected;
    while (!picks.empty()) {
        const int k = Platform::Random::Range(0, static_cast<int>(picks.size()));
        expected.push_back(picks[static_cast<size_t>(k)]);
        picks.erase(picks.begin() + k);
    }
    EXPECT_EQ(shuffled, expected);
    EXPECT_EQ(list, weights);
}

}  // namespace
