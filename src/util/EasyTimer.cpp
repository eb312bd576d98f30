#include "util/EasyTimer.h"

#include "util/Ez.h"
#include "util/FloatMath.h"

namespace Kolvar {

int EasyTimer::TotalTime() const {
    return FloatMath::TruncSat<int32_t>(time);
}

int EasyTimer::Remain() const {
    return FloatMath::TruncSat<int32_t>(timer);
}

std::string EasyTimer::Text() const {
    return Ez::GetTime(Remain(), false);
}

void EasyTimer::Set(float time, Action action, bool run) {
    this->action = std::move(action);
    this->time = time;
    if (run) {
        stock = 1;
        timer = time;
    }
}

void EasyTimer::SetTime(float time) {
    this->time = time;
}

void EasyTimer::AddStock(float t, bool resume) {
    ++stock;
    if (t > 0) time = t;
    if (timer <= 0 && time > 0) timer = time;
    if (resume) pause = false;
}

void EasyTimer::Stop() {
    timer = -1;
    stock = 0;
}

void EasyTimer::Run(float factor) {
    if (pause) return;
    // Counting down: reaching zero is processed by the next call.
    if (timer > 0) {
        timer -= Ez::TimeMod() * factor;
        if (timer <= 0) timer = 0;
        return;
    }
    // Run out: the state changes first, so the callback sees the next period.
    if (timer == 0) {
        --stock;
        timer = -1;
        if (stock >= 1) timer = time;
        Invoke();
    }
}

void EasyTimer::Cumback(DateTime last) {
    if (stock == 0) return;
    const DateTime now = clock ? clock() : LocalClock::Now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - last);
    Pass(FloatMath::SatInt(elapsed.count()));
}

void EasyTimer::Pass(int s) {
    int64_t left = s;
    while (stock >= 1) {
        // The current period outlasts what is left.
        if (timer > static_cast<float>(left)) {
            timer -= static_cast<float>(left);
            return;
        }
        // The current period completes with the whole seconds it still had.
        const int64_t used = FloatMath::TruncSat<int32_t>(timer);
        --stock;
        timer = stock >= 1 ? time : -1;
        Invoke();
        left -= used;
    }
}

void EasyTimer::Invoke() const {
    if (!action) return;
    const Action current = action;
    current();
}

}  // namespace Kolvar
