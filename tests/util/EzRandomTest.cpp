// Weighted random draws and picture sizing.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"
#include "util/Ez.h"

using Kolvar::Ez;

namespace {

// Checks weighted index draws, the fair list built on such weights, and the sizing of an image to
// its sprite. A single draw picks an index in proportion to its weight, while the fair list first
// hands out the whole part of each weight and draws only the rest from the leftovers. The
// generator is shared state, so each random test seeds it first to get the same draws on every
// run.
TEST(EzRandom, DrawsFollowTheWeights) {
    Platform::Random::InitState(5);
    const std::vector<float> weights = {1, 0, 3};
    int counts[3] = {};
    // The weights add up to 4, so about 10000 draws should give index 0 and 30000 index 2. The
    // tolerance of 0.015 allows 600 draws either way.
    for (int i = 0; i < 40000; ++i)
        ++counts[Ez::GetRandomWithUnlimitedChance(weights)];
    EXPECT_EQ(counts[1], 0) << "a weight of 0 is never drawn";
    EXPECT_NEAR(counts[0] / 40000.0, 0.25, 0.015);
    EXPECT_NEAR(counts[2] / 40000.0, 0.75, 0.015);
}

TEST(EzRandom, DrawsNeverPassTheEndOfTheList) {
    Platform::Random::InitState(9);
    struct Case {
        std::vector<float> weights;
        std::vector<int> allowed;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0}},  // no weight at all
        {{2, 0, 0}, {0}},  // a draw of the total walks into the trailing zeros
        {{0, 1.5f, 0}, {1}}, {{0.5f, 0.5f}, {0, 1}}, {{7}, {0}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 5000; ++i) {
            const int drawn = Ez::GetRandomWithUnlimitedChance(c.weights);
            ASSERT_NE(std::find(c.allowed.begin(), c.allowed.end(), drawn), c.allowed.end())
                << drawn;
        }
    }
    // An empty list has no index to return, not even the 0 used when all weights are 0.
    EXPECT_THROW(Ez::GetRandomWithUnlimitedChance(std::vector<float>{}), std::invalid_argument);
}

TEST(EzRandom, FairListGuaranteesWholeWeights) {
    Platform::Random::InitState(3);
    for (int round = 0; round < 200; ++round) {
        // The call writes the leftovers into this list, so each round needs a fresh one.
        std::vector<float> weights = {2.5f, 0.4f, 1.0f};
        std::vector<int> picks = Ez::GetRandomListFair(weights, 4);
        ASSERT_EQ(picks.size(), 4u);
        // The picks come shuffled, so they are sorted before being compared.
        std::vector<int> sorted = picks;
        std::sort(sorted.begin(), sorted.end());
        // 0, 0 and 2 for sure, then one of 0 (leftover 0.5) and 1 (0.4).
        const bool extraZero = sorted == std::vector<int>{0, 0, 0, 2};
        const bool extraOne = sorted == std::vector<int>{0, 0, 1, 2};
        ASSERT_TRUE(extraZero || extraOne);
        // The caller's list keeps the leftovers, the drawn one set to 0.
        const std::vector<float> left =
            extraZero ? std::vector<float>{0, 0.4f, 0} : std::vector<float>{0.5f, 0, 0};
        // Exact comparison works because 2.5 - 2 is exactly 0.5 in binary and 0.4 is never
        // subtracted from.
        ASSERT_EQ(weights, left);
    }
}

TEST(EzRandom, FairListEdges) {
    Platform::Random::InitState(4);
    std::vector<float> more = {3, 0};
    EXPECT_EQ(Ez::GetRandomListFair(more, 2), (std::vector<int>{0, 0, 0}))
        << "guaranteed picks go beyond count";
    // Asking for more than the weights hold ends, with index 0 for the extra picks.
    std::vector<float> few = {0, 0.5f};
    // The first pick must be 1, the only index with weight. That sets its leftover to 0, and the
    // other three picks fall back to index 0.
    std::vector<int> picks = Ez::GetRandomListFair(few, 4);
    std::sort(picks.begin(), picks.end());
    EXPECT_EQ(picks, (std::vector<int>{0, 0, 0, 1}));
    std::vector<float> none;
    // A count of 0 needs no draw, so the empty list does not throw here as it does for a single
    // draw.
    EXPECT_TRUE(Ez::GetRandomListFair(none, 0).empty());
    // The order is shuffled.
    bool sawOtherOrder = false;
    // Four picks come out in their original order about once in 24 shuffles, so 50 such rounds in
    // a row are practically impossible.
    for (int i = 0; i < 50 && !sawOtherOrder; ++i) {
        std::vector<float> w = {1, 1, 1, 1};
        sawOtherOrder = Ez::GetRandomListFair(w, 4) != std::vector<int>{0, 1, 2, 3};
    }
    EXPECT_TRUE(sawOtherOrder);
}

using EzImage = KolvarTest::EngineFixture;

TEST_F(EzImage, NativeSizeIsCappedPerSide) {
    auto* img = Make("Picture")->AddComponent<Platform::Image>();
    img->sprite = Platform::MakeShapeSprite("box", Platform::Sprite::Shape::Rect, {}, 200, 100);
    struct Case {
        float mX, mY, w, h;
    };
    // Each side is the smaller of the sprite's and the limit, taken on its own, so the proportions
    // may change: 200 x 100 under 150 x 150 becomes 150 x 100.
    const Case cases[] = {{150, 150, 150, 100}, {1000, 1000, 200, 100}, {50, 20, 50, 20}};
    for (const Case& c : cases) {
        // The size is reset so that a result left by the previous case cannot pass for this one.
        img->size = {1, 1};
        Ez::SetNativeSize(img, c.mX, c.mY);
        EXPECT_EQ(img->size.x, c.w);
        EXPECT_EQ(img->size.y, c.h);
    }
    EXPECT_THROW(Ez::SetNativeSize(nullptr, 1, 1), std::invalid_argument);
}

}  // namespace
