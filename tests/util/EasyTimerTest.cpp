// The countdown timer over a stock of periods.

#include "util/EasyTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "support/EngineFixture.h"

using Kolvar::DateTime;
using Kolvar::EasyTimer;

namespace {

// Drives one countdown through its whole life: setting a period, queueing more, counting down by
// frames or by credited seconds, and firing the callback at each expiry. The stock counts the
// running period too, so a lone period has a stock of 1. Run only counts down to 0, and the next
// Run handles the expiry: it takes one from the stock, loads the next period or goes idle at -1,
// and then calls back. Pass and Cumback credit whole seconds at once and may complete several
// periods in one call.
class Timer : public KolvarTest::EngineFixture {
  protected:
    // A frame of one scaled second, so that Run(1) counts down by 1.
    Timer() {
        backend.SetDt(1.0f);
        Step();
    }
    // The callback counts on the fixture, so timers created inside a test add to the same calls as
    // the fixture's own timer.
    EasyTimer::Action Count() {
        return [this] { ++calls; };
    }
    int calls = 0;
    EasyTimer timer;
};

TEST_F(Timer, ANewTimerIsIdle) {
    EXPECT_EQ(timer.Remain(), -1);
    EXPECT_EQ(timer.Stock(), 0);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(timer.Text(), "00:00");
    // An idle timer stays at -1 however often it runs; counting on from there would make it -2.
    timer.Run(1);
    EXPECT_EQ(timer.RemainF(), -1);
    EXPECT_EQ(timer.TotalTimeF(), 0);
}

TEST_F(Timer, APeriodEndsTheCallAfterItReachesZero) {
    timer.Set(5, Count(), true);
    EXPECT_EQ(timer.Text(), "00:05");
    // Five runs take 5 to exactly 0 and leave the expiry pending, so the callback comes with the
    // sixth.
    for (int i = 0; i < 5; ++i)
        timer.Run(1);
    EXPECT_EQ(timer.RemainF(), 0);
    EXPECT_EQ(calls, 0);
    timer.Run(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(timer.Stock(), 0);
    EXPECT_EQ(timer.Remain(), -1);
    // The stock is used up, so another run finds nothing to expire and does not call again.
    timer.Run(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(Timer, FactorAndTimeScaleSpeedItUp) {
    timer.Set(5, Count(), true);
    timer.Run(2.5f);
    EXPECT_EQ(timer.RemainF(), 2.5f);
    Kolvar::ManagerGame::TIME_SCALE = 0;
    timer.Run(1);
    EXPECT_EQ(timer.RemainF(), 2.5f) << "a held game holds the timer";
    Kolvar::ManagerGame::TIME_SCALE = 1;
    // With the scale back at 1, this would take 2.5 down by 100, but the countdown stops at 0 and
    // carries nothing over.
    timer.Run(100);
    EXPECT_EQ(timer.RemainF(), 0) << "the overshoot is dropped";
}

TEST_F(Timer, StockQueuesPeriods) {
    timer.Set(5, Count(), true);
    // A length of 0 keeps the 5 already set and only queues one more period.
    timer.AddStock(0, false);
    EXPECT_EQ(timer.Stock(), 2);
    // Each period costs its length plus one run for the expiry, so two periods of 5 take 12 runs
    // in all.
    for (int i = 0; i < 6; ++i)
        timer.Run(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(timer.RemainF(), 5);
    EXPECT_EQ(timer.Stock(), 1);
    for (int i = 0; i < 6; ++i)
        timer.Run(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(timer.Remain(), -1);
}

TEST_F(Timer, SetRestartsOnlyWhenAskedTo) {
    timer.Set(5, Count(), true);
    for (int i = 0; i < 3; ++i)
        timer.AddStock(0, false);
    timer.Run(1);
    // Without a restart only the length changes: the stock stays at 4 and the running period keeps
    // its 4 seconds left. The restart below drops the queue to 1 and starts at 9.
    timer.Set(9, Count(), false);
    EXPECT_EQ(timer.Stock(), 4);
    EXPECT_EQ(timer.RemainF(), 4);
    EXPECT_EQ(timer.TotalTime(), 9);
    timer.Set(9, Count(), true);
    EXPECT_EQ(timer.Stock(), 1);
    EXPECT_EQ(timer.RemainF(), 9);
    timer.SetTime(20);
    EXPECT_EQ(timer.RemainF(), 9) << "the running period keeps its time";
}

TEST_F(Timer, AddStockWithoutALengthStartsNothing) {
    // No length was ever set, so the stock rises but no countdown begins. IsRunning is true here
    // although RemainF is -1, so it does not prove that time is being counted.
    timer.AddStock(-1, false);
    EXPECT_EQ(timer.Stock(), 1);
    EXPECT_TRUE(timer.IsRunning());
    timer.Run(1);
    EXPECT_EQ(timer.RemainF(), -1);
    timer.AddStock(3, false);
    EXPECT_EQ(timer.RemainF(), 3);
    EXPECT_EQ(timer.Stock(), 2);
}

TEST_F(Timer, AddStockBeforeTheExpiryIsProcessedRestartsTheCountdown) {
    timer.Set(2, Count(), true);
    timer.Run(1);
    timer.Run(1);
    ASSERT_EQ(timer.RemainF(), 0);
    // The stock becomes 2 and the countdown goes from 0 back to 2. The first callback thus comes
    // on the fifth run instead of the third, and one period is still left after it.
    timer.AddStock(0, false);
    EXPECT_EQ(timer.RemainF(), 2);
    timer.Run(1);
    timer.Run(1);
    timer.Run(1);
    EXPECT_EQ(calls, 1) << "the pending expiry comes a full period later";
    EXPECT_EQ(timer.Stock(), 1);
}

TEST_F(Timer, PauseFreezesRunOnly) {
    timer.Set(5, Count(), true);
    timer.Pause();
    EXPECT_FALSE(timer.IsRunning());
    timer.Run(1);
    EXPECT_EQ(timer.RemainF(), 5);
    // The true passed here lifts the pause, which a plain AddStock is not shown to do.
    timer.AddStock(0, true);
    EXPECT_TRUE(timer.IsRunning());
    timer.Pause();
    // Of the 7 seconds, 5 finish the first period and 2 go into the second, leaving 3; the run
    // after Resume makes that 2.
    timer.Pass(7);
    EXPECT_EQ(calls, 1) << "passing time ignores the pause";
    timer.Resume();
    timer.Run(1);
    EXPECT_EQ(timer.RemainF(), 2);
}

TEST_F(Timer, StopNeverCalls) {
    timer.Set(1, Count(), true);
    timer.Run(1);
    // The period has reached 0 and its expiry is pending; Stop discards it, so the next run has
    // nothing to call.
    timer.Stop();
    timer.Run(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(timer.Stock(), 0);
    EXPECT_EQ(timer.Remain(), -1);
}

TEST_F(Timer, TheCallbackSeesTheNextPeriodAndMayChangeIt) {
    // The callbacks hold this local by reference while the timer belongs to the fixture, so they
    // must not fire after the test body ends.
    std::vector<std::pair<int, float>> seen;
    timer.Set(
        1,
        [&] {
            // By now the stock is already lowered and the next period loaded, hence the pair 1 and
            // 1.0 rather than 2 and 0.
            seen.emplace_back(timer.Stock(), timer.RemainF());
            if (seen.size() == 1)
                timer.Set(
                    3, [&] { seen.emplace_back(-1, 0.0f); }, true);
        },
        true);
    timer.AddStock(0, false);
    timer.Run(1);
    timer.Run(1);
    EXPECT_EQ(seen, (std::vector<std::pair<int, float>>{{1, 1.0f}}));
    EXPECT_EQ(timer.RemainF(), 3) << "the callback replaced itself and set a new period";
    // Three runs take 3 to 0 and the fourth fires the replacement callback, which leaves the -1
    // marker.
    for (int i = 0; i < 4; ++i)
        timer.Run(1);
    EXPECT_EQ(seen.back(), std::make_pair(-1, 0.0f));
}

TEST_F(Timer, PassingTime) {
    struct Case {
        float time, timer;
        int stock, seconds;
        int calls, stockAfter;
        float timerAfter;
    };
    // Unlike Run, Pass completes a period as soon as its time is used up, so a row that ends
    // exactly on 0 already counts its call.
    const Case cases[] = {
        {5, 3, 3, 12, 2, 1, 1},    // 3 + 5 seconds complete two periods, 4 of 5 left
        {5, 3, 1, 3, 1, 0, -1},    // exactly the time left completes the period
        {5, 3, 2, 100, 2, 0, -1},  // the last period leaves the timer idle
        {5, 3, 2, -4, 0, 2, 7},    // time going back lengthens the countdown
        {5, 2.7f, 2, 3, 1, 1, 4},  // 2.7 s left use 2 of the 3 credited seconds
        {5, 0, 0, 50, 0, 0, -1},   // nothing queued, nothing passes
    };
    for (const Case& c : cases) {
        // The counter is shared by the rows, so it starts again for each one.
        calls = 0;
        EasyTimer t;
        if (c.stock > 0) {
            t.Set(c.time, Count(), true);
            for (int i = 1; i < c.stock; ++i)
                t.AddStock(0, false);
            // With frames of one second, the factor equals the seconds taken off: 5 - 2.7 leaves
            // 2.7 on the timer.
            t.Run(c.time - c.timer);  // down to c.timer
        }
        t.Pass(c.seconds);
        EXPECT_EQ(calls, c.calls) << c.seconds;
        EXPECT_EQ(t.Stock(), c.stockAfter) << c.seconds;
        EXPECT_FLOAT_EQ(t.RemainF(), c.timerAfter) << c.seconds;
    }
}

TEST_F(Timer, ComingBackCreditsTheAbsence) {
    const DateTime last{std::chrono::hours(24 * 365 * 50)};
    // The 900 ms show that part seconds are cut: rounding 200.9 up to 201 would leave 39 instead
    // of 40.
    DateTime now =
        last + std::chrono::minutes(3) + std::chrono::seconds(20) + std::chrono::milliseconds(900);
    timer.SetClock([&] { return now; });
    timer.Set(60, Count(), true);
    for (int i = 0; i < 9; ++i)
        timer.AddStock(0, false);
    timer.Cumback(last);  // 200 whole seconds: three periods and 20 s of the fourth
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(timer.Stock(), 7);
    EXPECT_EQ(timer.RemainF(), 40);
    timer.Stop();
    timer.Cumback(last);
    EXPECT_EQ(calls, 3) << "without stock nothing happens";
    // The device's own clock: an absence that began a moment ago credits no whole second.
    EasyTimer real;
    real.Set(60, Count(), true);
    real.Cumback(Kolvar::LocalClock::Now());
    EXPECT_EQ(real.Stock(), 1);
    EXPECT_GT(real.RemainF(), 58);
}

TEST_F(Timer, StoredFieldsAreTheFourWithoutTheCallback) {
    timer.Set(5, Count(), true);
    timer.AddStock(0, false);
    timer.Pause();
    std::vector<std::string> names;
    std::tuple<float, float, int, bool> values;
    // Both floats have the same type, so they are told apart by order: the name is pushed first,
    // and a size of 1 means the field is time.
    timer.VisitStored([&](const char* name, const auto& field) {
        names.push_back(name);
        using T = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<T, bool>)
            std::get<3>(values) = field;
        else if constexpr (std::is_same_v<T, int>)
            std::get<2>(values) = field;
        else if (names.size() == 1)
            std::get<0>(values) = field;
        else
            std::get<1>(values) = field;
    });
    EXPECT_EQ(names, (std::vector<std::string>{"time", "timer", "stock", "pause"}));
    EXPECT_EQ(values, std::make_tuple(5.0f, 5.0f, 2, true));
    // Read back into a fresh timer: no callback until one is given.
    EasyTimer loaded;
    loaded.VisitStored([&](const char*, auto& field) {
        using T = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<T, bool>)
            field = std::get<3>(values);
        else if constexpr (std::is_same_v<T, int>)
            field = std::get<2>(values);
        else
            field = std::get<0>(values) - 4;  // time 1, timer 1
    });
    // The stored pause was true, so without Resume the two runs would count nothing.
    loaded.Resume();
    loaded.Run(1);
    loaded.Run(1);
    EXPECT_EQ(loaded.Stock(), 1);
    EXPECT_EQ(calls, 0);
    // The first expiry used up a period without a callback. The second period then runs from 1 to
    // 0 and expires with the callback now given.
    loaded.RegBack(Count());
    loaded.Run(1);
    loaded.Run(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
