#pragma once
// FrameClock: the measured time between window frames, kept within bounds so that a stall (a
// dragged window, a breakpoint, a slow disk) never makes the game jump, and a frame never
// lasts zero seconds.

#include <chrono>
#include <optional>

namespace Platform {

class FrameClock {
  public:
    static constexpr float kFirstDelta = 1.0f / 60.0f;  // the first frame, and after Restart
    static constexpr float kMinDelta = 1.0f / 1000.0f;
    static constexpr float kMaxDelta = 1.0f / 10.0f;

    // Seconds since the previous Tick, clamped (kFirstDelta for the first one).
    float Tick();
    // Makes the next Tick a first one (after a pause, so the time away is not played).
    void Restart() { last_.reset(); }
    // Seconds kept within kMinDelta and kMaxDelta.
    static float Clamp(double seconds);

  private:
    std::optional<std::chrono::steady_clock::time_point> last_;
};

}  // namespace Platform
