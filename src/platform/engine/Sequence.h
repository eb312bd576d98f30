#pragma once
// Sequences: C++20 coroutines owned by a component and resumed by the engine once per frame.
//
//   Platform::Sequence Fade() { for (...) { ...; co_await Platform::NextFrame{}; } }
//   StartSequence(Fade());
//
// A sequence runs at once up to its first wait, like a direct call. It stops for good when its
// owner is destroyed or calls StopAllSequences.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/engine/Time.h"

namespace Platform {

class Sequence {
  public:
    struct promise_type {
        double wakeTime = 0;    // resume once the clock has reached this
        int64_t wakeFrame = 0;  // and not before this frame
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    // True once the body has returned (or failed).
    bool Done() const { return !handle_ || handle_.done(); }
    // True when the wait the sequence is in has ended.
    bool Ready() const {
        const auto& p = handle_.promise();
        return Time::FrameCount() >= p.wakeFrame && Time::Clock() >= p.wakeTime;
    }
    // Runs the body up to its next wait.
    void Resume() { handle_.resume(); }
    // The failure the body ended with, if any.
    std::exception_ptr Error() const { return handle_ ? handle_.promise().error : nullptr; }

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wakeFrame = Time::FrameCount() + 1;
        h.promise().wakeTime = 0;
    }
    void await_resume() const noexcept {}
};

// Waits the given seconds of the game clock; zero or less waits one frame.
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wakeFrame = Time::FrameCount() + 1;
        h.promise().wakeTime = Time::Clock() + static_cast<double>(seconds);
    }
    void await_resume() const noexcept {}
};

}  // namespace Platform
