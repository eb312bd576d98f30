// The counting money display.

#include "ui/ProgressText.h"

#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "util/Ez.h"

using Kolvar::ProgressText;

namespace {

// One object with a label and the counter that writes to it, stepped frame by frame.
class Counting : public KolvarTest::EngineFixture {
  protected:
    // The label has to be there first: a counter added to an object without one logs an error
    // straight away, as the last test shows.
    Counting() {
        auto* object = Make("Money");
        label = object->AddComponent<Platform::Text>();
        counter = object->AddComponent<ProgressText>();
    }
    // Frames until the number arrives, checking each step.
    int FramesToTarget(int step) {
        int frames = 0;
        int last = counter->currentValue;
        // The limit ends the loop if the number never arrives; the frame count then fails the
        // caller's check.
        while (counter->currentValue != counter->targetValue && frames < 10000) {
            Step();
            ++frames;
            const int moved = counter->currentValue - last;
            // The last step may be shorter than the rest, so only the steps before it are checked.
            if (counter->currentValue != counter->targetValue) {
                EXPECT_EQ(moved, step);
            }
            last = counter->currentValue;
        }
        return frames;
    }
    Platform::Text* label = nullptr;
    ProgressText* counter = nullptr;
};

TEST_F(Counting, SetShowsAtOnce) {
    counter->Set(1234567);
    EXPECT_EQ(label->text, "1.234.567");
    EXPECT_EQ(counter->targetValue, 1234567);
    // The target was set along with the shown number, so further frames have nothing to count.
    Step(3);
    EXPECT_EQ(label->text, "1.234.567");
}

TEST_F(Counting, CountsAboutSixtyFramesAndAtLeastOnePerFrame) {
    struct Case {
        int from, to, step, frames;
    };
    // Over the whole span, 4,000,000,000 / 60 is about 66666666.7, and 66666668 is the nearest
    // value a 32-bit float can hold. After 59 such steps 66666588 are left, so the 60th is the
    // shorter one.
    const Case cases[] = {
        {0, 30, 1, 30},  // a 60th would be 0.5: raised to 1
        {0, 6000, 100, 60},
        {100, 99, -1, 1},
        {6000, 0, -100, 60},
        {0, 90, 1, 90},                           // 1.5 per frame moves by its whole part
        {-2000000000, 2000000000, 66666668, 60},  // the whole 32-bit span
    };
    for (const Case& c : cases) {
        // Puts the counter at the start of the row at once, so nothing is carried over from the
        // row before.
        counter->Set(c.from);
        counter->TargetValue(c.to);
        EXPECT_EQ(FramesToTarget(c.step), c.frames) << c.from << " to " << c.to;
        EXPECT_EQ(counter->currentValue, c.to);
        EXPECT_EQ(label->text, Kolvar::Ez::ConvertMoney(c.to, false, false));
    }
}

TEST_F(Counting, ALabelIsNeeded) {
    auto* alone = Make("Alone")->AddComponent<ProgressText>();
    EXPECT_EQ(CountLogs(Platform::LogType::Error), 1);
    alone->Set(5);
    alone->TargetValue(10);
    // From 5 to 10 at one per frame takes five frames; the other five show that it stops there.
    Step(10);
    EXPECT_EQ(alone->currentValue, 10) << "it still counts";
}

}  // namespace
