#pragma once
// Helpers for the window backend's tests: draw lists made by hand, pixel comparisons and a
// quiet log that keeps what was written.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/ui/DrawList.h"

namespace KolvarTest {

using Pixel = Platform::SoftwareCanvas::Pixel;

inline Pixel Rgb(unsigned hex) {
    return {static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8),
            static_cast<uint8_t>(hex), 255};
}

// The renderer's default background and its bars.
inline const Pixel kBackground = Rgb(0x1B2430);
inline const Pixel kBar = Rgb(0x000000);

// True when every channel but opacity is within tolerance.
inline ::testing::AssertionResult Near(const Pixel& got, const Pixel& want, int tolerance = 2) {
    auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (!off(got.r, want.r) && !off(got.g, want.g) && !off(got.b, want.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ") is not ("
           << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
}

// The pixel of a canvas at a reference point (origin bottom-left, y up) on a 1920 x 1080 one.
inline Pixel At(const Platform::SoftwareCanvas& canvas, int x, int yUp) {
    return canvas.PixelAt(x, canvas.height() - 1 - yUp);
}

inline Platform::DrawItem Quad(float x, float y, float w, float h, Platform::Color color,
                               const Platform::Sprite* sprite = nullptr) {
    return Platform::QuadItem(x, y, w, h, color, sprite);
}

// Sets an environment variable (or, given nothing, unsets it) for as long as it lives, then
// puts the old value back.
class EnvVar {
  public:
    EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    EnvVar(const char* name, const char* value) : EnvVar(name, std::optional<std::string>(value)) {}
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// The video driver a window test opens its window on: SDL's x11 one on the test run's own X
// display (KOLVAR_TEST_DISPLAY_FILE names the file holding it; the suite starts a virtual X
// server where there is Xvfb), else SDL's dummy one. DISPLAY is set to that display.
// KOLVAR_TEST_VIDEO_DRIVER, when set, names the driver instead (the sanitizer suites: dummy).
inline std::string WindowTestDriver() {
    if (const char* forced = std::getenv("KOLVAR_TEST_VIDEO_DRIVER")) return forced;
    const char* file = std::getenv("KOLVAR_TEST_DISPLAY_FILE");
    std::ifstream in(file ? file : "");
    std::string display;
    if (!(in >> display) || display.size() < 2 || display[0] != ':') return "dummy";
    setenv("DISPLAY", display.c_str(), 1);
    return "x11";
}

// A test's window for this engine on the test display (WindowTestDriver), with the display's
// own pointer out of its way: only the events the test pushes move the pointer it sees.
inline std::unique_ptr<Platform::SdlWindow> OpenTestWindow(Platform::Engine& engine,
                                                           Platform::WindowOptions options) {
    options.videoDriver = WindowTestDriver();
    auto window = std::make_unique<Platform::SdlWindow>(engine, options);
    Platform::SdlEvents::ParkSystemPointer();
    return window;
}

inline Platform::DrawList ListOf(std::vector<Platform::DrawItem> items) {
    Platform::DrawList list;
    list.items = std::move(items);
    return list;
}

// Silences the log's echo and keeps its entries for as long as it lives.
class LogCapture {
  public:
    struct Entry {
        std::string message, detail;
        Platform::LogType type;
    };
    LogCapture() {
        Platform::Log::SetEcho(false);
        token_ = Platform::Log::Subscribe(
            [this](const std::string& m, const std::string& d, Platform::LogType t) {
                entries.push_back({m, d, t});
            });
    }
    ~LogCapture() {
        Platform::Log::Unsubscribe(token_);
        Platform::Log::SetEcho(true);
    }
    int Count(Platform::LogType type, const std::string& part = "") const {
        int n = 0;
        for (const Entry& e : entries)
            n += e.type == type && e.message.find(part) != std::string::npos;
        return n;
    }
    std::vector<Entry> entries;

  private:
    int token_ = 0;
};

}  // namespace KolvarTest
