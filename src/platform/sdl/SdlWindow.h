#pragma once
// SdlWindow: one resizable window showing an engine's scene. It owns the SDL window and, where
// the display has a hardware one, SDL's renderer; it hands the engine's draw list to the
// renderer every step (without a hardware renderer, or on an OpenGL that rasterises on the
// processor, our own renderer draws the frame into a picture shown through the window's own
// surface: SoftwareScreen), turns SDL events into the engine's input,
// starts SDL's text input while an input field has the focus, and tells the engine when the
// application is paused, resumed or quits.
//
// Going to the background and being terminated are heard from an SDL event watch, the moment
// SDL sees them: a phone may stop the app before the event would come out of the queue, so
// whatever the game saves on pause or quit is written before the watch returns. The watch may
// run on another thread (Android's), so it and the frame's step take turns on one lock.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/backend/FrameClock.h"
#include "platform/backend/Letterbox.h"
#include "platform/backend/WindowRunner.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SoftwareScreen.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace Platform {

class Engine;

class SdlWindow {
  public:
    // Opens the window for this engine and attaches its renderer to it; throws
    // std::runtime_error naming the reason when SDL cannot.
    SdlWindow(Engine& engine, const WindowOptions& options);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    // Detaches the renderer from the engine and closes the window.
    ~SdlWindow();

    // --- Frames ---
    // Handles every waiting SDL event: input for the engine, pause, resume and quit.
    void PumpEvents();
    // One frame of dt seconds: events, the engine's step (which draws), SDL text input on or
    // off for the focus, and the picture shown. Nothing is stepped once the window quit.
    void Frame(float dt);
    // Runs frames with the measured clock until the window closes or maxFrames have run
    // (0: no limit); the engine hears the quit either way. While paused it only waits for
    // events.
    void Run(int maxFrames = 0);

    // --- State ---
    bool quitRequested() const { return quit_; }
    bool paused() const { return paused_; }
    // True while SDL delivers text input (an input field has the focus).
    bool textInputActive() const;
    // SDL's number for the window (pushed events name it).
    uint32_t WindowId() const;
    // Where the reference screen lies in the window, in window points (mouse units).
    Letterbox InputLetterbox() const;
    // The SDL renderer's name ("opengl", ...), or "software" for our own.
    std::string RendererName() const;
    SdlRenderer& renderer() { return screen_ ? screen_->renderer() : *renderer_; }
    // Gives the window another size in points, as a user dragging its border does.
    void SetSize(int width, int height);
    // The colour the window shows at a pixel of its last presented frame (window pixels), as
    // 0xAARRGGBB.
    uint32_t ShownPixel(int x, int y) const;
    // Writes the window's last presented frame, at its size in pixels, as a PNG file; throws
    // IoError naming the path, std::runtime_error when the frame cannot be read.
    void SaveShownPicture(const std::string& path) const;

  private:
    // The event watch: background and terminate events, as SDL adds them to its queue.
    static int Watch(void* window, SDL_Event* event);
    void Handle(SdlInput::AppEvent event);
    void SyncTextInput();
    void Quit();

    Engine& engine_;
    SdlLibraries libraries_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;  // the hardware renderer; or none
    bool vsync_ = false;
    std::unique_ptr<SdlRenderer> renderer_;   // the hardware renderer's; or none
    std::unique_ptr<SoftwareScreen> screen_;  // our own renderer's; or none
    SdlInput input_;
    SdlClipboard clipboard_;
    FrameClock clock_;
    std::recursive_mutex lock_;  // held by the frame's step and by the event watch
    bool quit_ = false;
    bool paused_ = false;
    bool textInput_ = false;
    int textArea_[4] = {};  // the field's box last given to the input method
};

}  // namespace Platform
