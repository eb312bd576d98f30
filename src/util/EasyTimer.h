#pragma once
// EasyTimer: a saveable countdown over a stock of periods. Its owner gives it a period length
// and a callback, adds periods, and calls Run once per frame; each period that runs out invokes
// the callback, and while periods remain the next one starts at once. After an absence,
// Cumback credits the seconds that passed. A plain object: it does nothing between calls.
//
// States: idle (timer -1), counting (timer > 0), run out (timer exactly 0, processed by the
// next Run); pause only freezes Run.

#include <functional>
#include <string>

#include "util/LocalClock.h"

namespace Kolvar {

class EasyTimer {
  public:
    // The callback of a completed period.
    using Action = std::function<void()>;
    // Where Cumback reads the present moment.
    using Clock = std::function<DateTime()>;

    // --- Properties ---
    // The period length, truncated toward zero.
    int TotalTime() const;
    float TotalTimeF() const { return time; }
    // Seconds left in the current period, truncated toward zero (-1 while idle).
    int Remain() const;
    float RemainF() const { return timer; }
    // The remaining time as minutes and seconds (02:05; idle shows 00:00).
    std::string Text() const;
    // Periods queued, the one counting down included.
    int Stock() const { return stock; }
    // Periods are queued and the timer is not paused (whatever the countdown shows).
    bool IsRunning() const { return stock >= 1 && !pause; }

    // --- Operations ---
    // Stores the callback and the period length; with run, restarts with exactly one period.
    void Set(float time, Action action, bool run);
    // Changes the period length from the next period on.
    void SetTime(float time);
    // Queues one more period; t > 0 also sets the length. Starts a countdown when none is
    // going and a length is known; resume clears the pause.
    void AddStock(float t, bool resume);
    // Back to idle with no stock, without invoking the callback.
    void Stop();
    void Pause() { pause = true; }
    void Resume() { pause = false; }
    // The per-frame step: counts down by the scaled frame time times factor; the call after
    // the countdown reached 0 completes the period (state first, then the callback).
    void Run(float factor);
    // Replaces the callback.
    void RegBack(Action act) { action = std::move(act); }
    // Catch-up after an absence that began at last: its whole seconds go to Pass. Nothing
    // happens without stock.
    void Cumback(DateTime last);
    // Lets s seconds pass at once, completing the periods they cover (pause does not stop
    // it). A completing period uses only the whole seconds it had left.
    void Pass(int s);

    // --- Set-up ---
    // Where Cumback reads the present moment; none is the device's local clock.
    void SetClock(Clock clock) { this->clock = std::move(clock); }
    // Lists the stored fields by name in declaration order (time, timer, stock, pause) for
    // the save file; the callback and the clock are never stored.
    template <class Visitor>
    void VisitStored(Visitor&& visit) {
        visit("time", time);
        visit("timer", timer);
        visit("stock", stock);
        visit("pause", pause);
    }
    template <class Visitor>
    void VisitStored(Visitor&& visit) const {
        visit("time", time);
        visit("timer", timer);
        visit("stock", stock);
        visit("pause", pause);
    }

  private:
    // Invokes the callback, if any, through a copy so that it may replace itself.
    void Invoke() const;

    float time = 0;    // length of one period in seconds
    float timer = -1;  // seconds left; -1 idle, exactly 0 run out and not yet processed
    int stock = 0;     // periods queued, the counting one included
    bool pause = false;
    Action action;  // transient
    Clock clock;    // transient
};

}  // namespace Kolvar
