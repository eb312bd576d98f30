#include "platform/sdl/SdlWindowRunner.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/audio/AudioOutput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlLog.h"
#include "platform/sdl/SdlResourceReader.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SoftwareCanvas.h"

namespace Platform {
namespace {

bool HasEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// The window's sound. Its device is open only while a window runs, but the output lives for
// the process: the engine's last scene, whose sources play on it, goes after RunWindow returns.
SdlAudio& WindowAudio() {
    static SdlAudio audio;
    return audio;
}

// Opens the sound for the window's sources and closes it again when the run ends, also when
// the run fails.
class WindowSound {
  public:
    WindowSound() {
        WindowAudio().Open();
        AudioOutput::Use(&WindowAudio());
    }
    WindowSound(const WindowSound&) = delete;
    WindowSound& operator=(const WindowSound&) = delete;
    ~WindowSound() {
        WindowAudio().Close();
        AudioOutput::Use(nullptr);
    }
};

// Resources read through SDL's file streams while the window runs.
class WindowResources {
  public:
    WindowResources() : reader_(Resources::Root()), before_(Resources::UseReader(&reader_)) {}
    WindowResources(const WindowResources&) = delete;
    WindowResources& operator=(const WindowResources&) = delete;
    ~WindowResources() { Resources::UseReader(before_); }

  private:
    SdlResourceReader reader_;
    const ResourceReader* before_;
};

}  // namespace

// SDL falls back to its virtual drivers ("offscreen", "dummy") where there is no display;
// those count only when asked for by name. Only the drivers the display variables point to
// are probed, so the user gets our one line and no chatter of other drivers.
bool SdlWindowRunner::HasDisplay() {
#if defined(__ANDROID__)
    // A phone always has its screen; none of the desktop's variables is set there.
    return true;
#else
    const bool named = HasEnv("SDL_VIDEODRIVER");
    if (!named && !HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY")) return false;
    const bool x11Only = !named && HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY");
    try {
        SdlLibraries probe(true, x11Only ? "x11" : "");
        const std::string driver = probe.VideoDriver();
        return named || (driver != "offscreen" && driver != "dummy");
    } catch (const std::runtime_error&) {
        return false;
    }
#endif
}

bool SdlWindowRunner::UsePerUserDataFolder() {
    // A folder named by KOLVAR_DATA_DIR wins over any default: nothing to look for or to miss.
    if (HasEnv("KOLVAR_DATA_DIR")) return true;
    char* path = SDL_GetPrefPath("", "kolvar");
    if (!path) {
        Log::Warning("no per-user data folder; saved data goes to a temporary folder",
                     SDL_GetError());
        return false;
    }
    Files::SetDefaultDataDir(path);
    SDL_free(path);
    return true;
}

void SdlWindowRunner::RunWindow(Engine& engine, const WindowOptions& options) {
    const SdlLog log;
    const WindowResources resources;
    UsePerUserDataFolder();
    SdlWindow window(engine, options);
    const WindowSound sound;  // between the window and the first scene; closed after the quit
    if (!options.firstScene.empty()) engine.LoadSceneNow(options.firstScene);
    window.Run(options.maxFrames);
}

void SdlWindowRunner::WriteScreenshot(const DrawList& list, const std::string& path, int width,
                                      int height) {
    const auto start = std::chrono::steady_clock::now();
    SoftwareCanvas canvas(width, height);
    canvas.Draw(list);
    const auto drawn = std::chrono::steady_clock::now();
    canvas.SavePng(path);
    // The encoding is most of a screenshot's time: said apart, so that the start-up to the first
    // drawn frame can be timed without it.
    const auto ms = [](auto from, auto to) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f",
                      std::chrono::duration<double, std::milli>(to - from).count());
        return std::string(text);
    };
    Log::Info("screenshot drawn in " + ms(start, drawn) + " ms, encoded and written in " +
              ms(drawn, std::chrono::steady_clock::now()) + " ms");
}

}  // namespace Platform
