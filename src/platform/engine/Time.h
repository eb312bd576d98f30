#pragma once
// The frame clock: the current frame's delta, the unscaled game clock and the frame count.
// The engine sets them at the start of every Step; everything else only reads them.

#include <cstdint>

namespace Platform {

class Engine;

class Time {
  public:
    // Seconds between the previous frame and this one (headless: the caller's fixed step).
    static float DeltaTime() { return deltaTime_; }
    // Seconds of game clock since the engine started; never scaled by the game's speed factor.
    static double Clock() { return clock_; }
    // Number of frames stepped since the engine started (1 during the first frame).
    static int64_t FrameCount() { return frameCount_; }

  private:
    // Only the engine moves the clock.
    friend class Engine;
    // Starts a frame of dt seconds.
    static void BeginFrame(float dt) {
        deltaTime_ = dt;
        clock_ += dt;
        ++frameCount_;
    }
    // Back to the state before the first frame.
    static void Reset() {
        deltaTime_ = 0;
        clock_ = 0;
        frameCount_ = 0;
    }

    static inline float deltaTime_ = 0;
    static inline double clock_ = 0;
    static inline int64_t frameCount_ = 0;
};

}  // namespace Platform
