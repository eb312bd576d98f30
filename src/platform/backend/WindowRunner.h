#pragma once
// WindowRunner: what a window backend offers the application, without any SDL type, so that
// the game library can call it and still build where there is no window backend. main()
// registers the backend it was built with (the SDL one); a build without it registers none.

#include <string>

namespace Platform {

class Engine;
struct DrawList;

// How the window is opened and run.
struct WindowOptions {
    std::string title = "Kolvar";
    std::string iconFile;  // a PNG resource file shown as the window's icon ("": SDL's own)
    int width = 1280;      // first window size in screen points; the reference screen is fitted in
    int height = 720;
    std::string firstScene;         // loaded once the window and the data folder are ready
    std::string videoDriver;        // an SDL video driver by name ("dummy" in tests); "": SDL's
    bool softwareRenderer = false;  // skip the hardware renderer even where there is one
    bool keepSoftwareGl = false;    // draw with OpenGL even on a software rasteriser (to compare)
    int maxFrames = 0;              // 0: until the window closes; else quit after that many frames
};

class WindowRunner {
  public:
    virtual ~WindowRunner() = default;

    // True when a real display can take a window (a virtual driver counts only when asked for
    // by name through SDL_VIDEODRIVER).
    virtual bool HasDisplay() = 0;
    // Opens the window, loads options.firstScene and runs frames until the window closes or
    // the frame limit is reached; the engine hears pause, resume and quit. Throws
    // std::runtime_error naming the reason when the window cannot be opened.
    virtual void RunWindow(Engine& engine, const WindowOptions& options) = 0;
    // Draws one draw list with the software renderer on a picture of width x height pixels,
    // without any display, and writes it as a PNG file; throws IoError naming the path.
    virtual void WriteScreenshot(const DrawList& list, const std::string& path, int width = 1920,
                                 int height = 1080) = 0;

    // Makes runner the backend the application uses (nullptr: none).
    static void Register(WindowRunner* runner) { registered_ = runner; }
    // The registered backend, or nullptr in a build without one.
    static WindowRunner* Registered() { return registered_; }

  private:
    static inline WindowRunner* registered_ = nullptr;
};

}  // namespace Platform
