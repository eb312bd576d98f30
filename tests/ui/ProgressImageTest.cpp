// The progress picture: the fill shows the fractional part, steps are held between their
// bounds, and the wrap callback runs once per whole number crossed.

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "support/EngineFixture.h"
#include "ui/ProgressImage.h"

using namespace Kolvar;

namespace {

class Progress : public KolvarTest::EngineFixture {
  protected:
    Progress() {
        Platform::GameObject* o = Make("Bar");
        auto* img = o->AddComponent<Platform::Image>();
        bar = o->AddComponentWith<ProgressImage>([&](ProgressImage& p) { p.img = img; });
    }
    // Frames until the value arrives (at most limit).
    int RunToTarget(int limit = 1000) {
        int frames = 0;
        while (bar->currentValue != bar->targetValue && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
    float Fill() const { return bar->img->fillAmount; }

    ProgressImage* bar;
    int wraps = 0;
};

TEST_F(Progress, SetShowsTheFractionalPartAtOnce) {
    struct Case {
        float value, fill;
    };
    for (Case c : {Case{2.25f, 0.25f}, Case{1, 0}, Case{0, 0}, Case{0.5f, 0.5f}}) {
        bar->Set(c.value, nullptr);
        EXPECT_FLOAT_EQ(Fill(), c.fill) << c.value;
        EXPECT_FLOAT_EQ(bar->targetValue, c.value);
    }
}

TEST_F(Progress, StepsStayBetweenTheirBounds) {
    struct Case {
        float from, to, step;
        int frames;
    };
    const Case cases[] = {
        {0.9f, 1.1f, 0.2f / 60, 60},  // within the bounds: 60 frames
        {2, 2.001f, 0.001f, 1},       // raised to the smallest step
        {0, 0.03f, 0.001f, 30},       // raised: 30 frames
        {0, 2, 0.02f, 100},           // capped at 20 x the smallest step
        {1, 0.5f, -0.5f / 60, 60},    // downwards
    };
    for (const Case& c : cases) {
        bar->Set(c.from, nullptr);
        bar->SetTargetValue(c.to);
        EXPECT_FLOAT_EQ(bar->d, c.step) << c.from << " -> " << c.to;
        const int frames = RunToTarget();
        EXPECT_NEAR(frames, c.frames, 1) << c.from << " -> " << c.to;
        EXPECT_FLOAT_EQ(bar->currentValue, c.to);
    }
    bar->Set(3, nullptr);
    bar->SetTargetValue(3);
    EXPECT_FLOAT_EQ(bar->d, -0.001f);  // no difference: the smallest step down, nothing moves
    Step();
    EXPECT_FLOAT_EQ(bar->currentValue, 3);
}

TEST_F(Progress, CrossingAWholeNumberRunsTheWrapCallbackOnce) {
    bar->Set(0.9f, [this] { ++wraps; });
    bar->SetTargetValue(1.1f);
    float before = Fill();
    int dropFrame = -1;
    for (int frame = 1; frame <= 60; ++frame) {
        Step();
        if (Fill() < before) dropFrame = frame;
        before = Fill();
    }
    EXPECT_EQ(wraps, 1);
    EXPECT_NEAR(dropFrame, 30, 1);
    EXPECT_NEAR(Fill(), 0.1f, 1e-4f);
}

TEST_F(Progress, FromZeroToThreeWrapsThreeTimes) {
    bar->Set(0, [this] { ++wraps; });
    bar->SetTargetValue(3);
    EXPECT_FLOAT_EQ(bar->d, 0.02f);
    RunToTarget();
    EXPECT_EQ(wraps, 3);
    EXPECT_FLOAT_EQ(Fill(), 0);

    // Downwards from 3 to 1.5: the empty fill at 3 jumps to nearly full at 2.98, and again
    // when passing 2.
    bar->SetTargetValue(1.5f);
    RunToTarget();
    EXPECT_EQ(wraps, 5);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
}

}  // namespace
