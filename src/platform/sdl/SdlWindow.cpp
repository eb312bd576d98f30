/*
 * Opens one SDL window and drives an engine through it, drawing either with a hardware renderer
 * (sdl_ with renderer_) or with a software screen (screen_); once constructed, exactly one of the
 * two is there, and the code that presents or reads pixels branches on screen_. Run repeats Frame,
 * which pumps events, steps the engine under the lock, matches text input to the focus and
 * presents. Events reach Handle or Quit both from the polled queue and from the event watch. The
 * paused_ and quit_ flags make a pause or quit that is heard twice act once.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/ui/InputField.h"

namespace Platform {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;  // the pace without vsync

// The name of the rasteriser behind an OpenGL renderer ("llvmpipe (LLVM 15.0.6, 256 bits)"),
// or "" for another renderer.
std::string GlRasteriser(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    // Six characters are compared, so "opengles" and "opengles2" pass as well as "opengl".
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6))
        return "";
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up at run time, so this code needs no link to an OpenGL library; the answer is for
    // the context current on this thread.
    const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    // An unnamed rasteriser gives "", which OnProcessor does not match, so the hardware renderer
    // is then kept.
    return name ? reinterpret_cast<const char*>(name) : "";
}

// True for Mesa's and others' rasterisers that run on the processor.
bool OnProcessor(std::string rasteriser) {
    // The parameter is an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(rasteriser.begin(), rasteriser.end(), rasteriser.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software"})
        if (rasteriser.find(soft) != std::string::npos) return true;
    return false;
}

// The display's hardware renderer, or nullptr: none asked for, none there, or an OpenGL one
// rasterising on the processor (unless options keep it), which our own renderer outruns.
SDL_Renderer* HardwareRenderer(SDL_Window* window, const WindowOptions& options, bool& vsync) {
    // Set first, so that each early return leaves it false and Run paces the frames itself.
    vsync = false;
    if (options.softwareRenderer) return nullptr;
    SDL_Renderer* r =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) return nullptr;
    // The rasteriser can only be asked for once a renderer exists, so one is made first and
    // destroyed again if it turns out to run on the processor. It must be gone before
    // SoftwareScreen starts, as SDL does not let a window's surface and a renderer share the
    // window.
    const std::string rasteriser = GlRasteriser(r);
    if (!options.keepSoftwareGl && OnProcessor(rasteriser)) {
        Log::Info("OpenGL rasterises on the processor here: our own renderer draws instead",
                  rasteriser);
        SDL_DestroyRenderer(r);
        return nullptr;
    }
    SDL_RendererInfo info{};
    // The creation flag is only a request; the renderer's info tells whether vsync was granted.
    vsync = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    return r;
}

// Shows a PNG resource as the window's icon; a missing or broken one is a warning.
void SetIcon(SDL_Window* window, const std::string& file) {
    std::optional<std::string> bytes;
    try {
        bytes = Resources::ReadFile(file);
    } catch (const IoError& e) {
        Log::Warning("the window has no icon", e.what());
        return;
    }
    // An empty optional means there is no such resource, while the IoError above means that
    // reading failed; both leave the window without an icon but open.
    if (!bytes) {
        Log::Warning("the window has no icon", "no " + file + " in " + Resources::Where());
        return;
    }
    // The stream reads these bytes in place, so they must stay alive until the picture is loaded.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* icon = rw ? SdlPictures::Load(rw) : nullptr;
    if (!icon) {
        Log::Warning("the window has no icon", file + ": " + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon, so the surface is ours to free.
    SDL_FreeSurface(icon);
}

}  // namespace

SdlWindow::SdlWindow(Engine& engine, const WindowOptions& options)
    : engine_(engine), libraries_(true, options.videoDriver) {
    // SDL reads this hint when a texture is created, so it has to be set before the renderer makes
    // its first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    if (!options.iconFile.empty()) SetIcon(window_, options.iconFile);
    sdl_ = HardwareRenderer(window_, options, vsync_);
    // A constructor that throws gets no destructor call, so the window and renderer are released
    // by hand here; libraries_ is already complete and cleans up after itself.
    try {
        if (sdl_)
            renderer_ = std::make_unique<SdlRenderer>(sdl_);
        else
            screen_ = std::make_unique<SoftwareScreen>(window_);
    } catch (const std::exception& e) {
        if (sdl_) SDL_DestroyRenderer(sdl_);
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("cannot draw in the window: ") + e.what());
    }
    Log::Info("window open with the " + RendererName() + " renderer",
              "video driver " + libraries_.VideoDriver());
    // SDL starts text input by default; it runs only while an input field has the focus.
    SDL_StopTextInput();
    // The screen takes the window's shape; it follows every resize (PumpEvents).
    engine_.SetScreenSize(InputLetterbox().ScreenSize());
    engine_.SetPointsPerPixel(InputLetterbox().scale);
    engine_.SetRenderer(&renderer());
    engine_.SetClipboard(&clipboard_);
    // The renderer is looked up at each call and not captured, since Frame may attach a new one
    // when the software screen changes.
    engine_.SetTextMeasure(
        [this](const std::string& text, float size) { return renderer().MeasureText(text, size); });
    // Registered last, because the watch may fire at once on another thread and uses the finished
    // object.
    SDL_AddEventWatch(&SdlWindow::Watch, this);
}

SdlWindow::~SdlWindow() {
    // Removed first, so that no event reaches the members while they are torn down. The engine
    // outlives the window, so its pointers to the renderer and clipboard and the callback that
    // captures this are cleared next. libraries_ goes after this body, which keeps SDL running for
    // the calls below.
    SDL_DelEventWatch(&SdlWindow::Watch, this);
    engine_.SetRenderer(nullptr);
    engine_.SetClipboard(nullptr);
    engine_.SetTextMeasure({});
    if (textInput_) SDL_StopTextInput();
    renderer_.reset();  // its textures belong to sdl_
    screen_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    SDL_DestroyWindow(window_);
}

// --- Frames ---

void SdlWindow::PumpEvents() {
    // The size is read at each pump, so a resize needs no event of its own, and one letterbox
    // serves all the events of this pump.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Vec2 size{static_cast<float>(w), static_cast<float>(h)};
    const Letterbox box = Letterbox::Fit(size.x, size.y);
    engine_.SetScreenSize(box.ScreenSize());
    engine_.SetPointsPerPixel(box.scale);
    SDL_Event e;
    // quit_ is tested before each poll, so events behind a quit stay in the queue and do not reach
    // the engine.
    while (!quit_ && SDL_PollEvent(&e))
        Handle(input_.Translate(e, engine_.input(), box, size));
}

int SdlWindow::Watch(void* window, SDL_Event* event) {
    auto* self = static_cast<SdlWindow*>(window);
    if (event->type == SDL_APP_WILLENTERBACKGROUND)
        self->Handle(SdlInput::AppEvent::Pause);
    else if (event->type == SDL_APP_TERMINATING)
        self->Quit();  // the system ends the app: no screen may hold this quit to ask first
    return 0;  // a watch cannot drop events; the queue still delivers these (and they do nothing)
}

void SdlWindow::Handle(SdlInput::AppEvent event) {
    // The lock is recursive because Quit, called below, takes it again on the same thread.
    const std::lock_guard hold(lock_);
    switch (event) {
        case SdlInput::AppEvent::Quit:
            // A screen with unsaved work may hold the quit to ask first (Engine::RequestQuit
            // later).
            if (engine_.AskQuit()) Quit();
            break;
        case SdlInput::AppEvent::Pause:
            // The watch has usually handled the pause before the queue delivers the same event, so
            // the second one stops here.
            if (paused_) break;
            paused_ = true;
            engine_.SendApplicationPause(true);
            break;
        case SdlInput::AppEvent::Resume:
            if (!paused_) break;
            paused_ = false;
            // Restarted before the engine resumes, so that the time spent paused does not count
            // into the next dt.
            clock_.Restart();
            engine_.SendApplicationPause(false);
            break;
        case SdlInput::AppEvent::DeviceReset:
            renderer().ForgetTextures();
            break;
        case SdlInput::AppEvent::None:
            break;
    }
}

void SdlWindow::Quit() {
    const std::lock_guard hold(lock_);
    if (quit_) return;
    // Set before the engine is told, so that a Quit called from within that notification returns
    // at once.
    quit_ = true;
    engine_.SendApplicationQuit();
}

void SdlWindow::Frame(float dt) {
    PumpEvents();
    {
        const std::lock_guard hold(lock_);
        // Tested again under the lock: the events just pumped, or the watch on another thread, may
        // have quit.
        if (quit_) return;
        // A true result means the screen's renderer must be attached anew, and before the step,
        // which draws with it.
        if (screen_ && screen_->Fit()) engine_.SetRenderer(&screen_->renderer());
        engine_.Step(dt);
    }
    // Runs after the step, which may move the focus or the field. The lock is free again by now,
    // so the watch need not wait for a present that blocks on vsync.
    SyncTextInput();
    if (screen_)
        screen_->Show();
    else
        SDL_RenderPresent(sdl_);
    if (engine_.QuitRequested()) Quit();
}

void SdlWindow::Run(int maxFrames) {
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    // Only stepped frames count towards maxFrames, not the waits while paused; zero or a negative
    // number means no limit.
    for (int frames = 0; !quit_ && (maxFrames <= 0 || frames < maxFrames);) {
        if (paused_) {
            // With a null event SDL leaves what arrives in the queue for PumpEvents. The 100 ms
            // limit lets the loop look at the flags again even if nothing comes.
            SDL_WaitEventTimeout(nullptr, 100);
            PumpEvents();
            continue;
        }
        const Uint64 start = SDL_GetPerformanceCounter();
        Frame(clock_.Tick());
        ++frames;
        if (vsync_) continue;
        // Without vsync, keep to about 60 frames a second instead of spinning.
        const double spent = double(SDL_GetPerformanceCounter() - start) / ticksPerSecond;
        // The wait is cut to whole milliseconds: a frame that took 10 ms leaves 6.67 and waits 6.
        // A frame over 16.67 ms does not wait, which also keeps a negative number out of the
        // unsigned cast.
        if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000));
    }
    // Needed when maxFrames ended the loop; after an earlier quit it does nothing.
    Quit();
}

// --- Text input ---

void SdlWindow::SyncTextInput() {
    // The cast gives null both for no focus and for a focused object of another type, so either
    // one ends text input.
    const auto* field = dynamic_cast<const InputField*>(engine_.focused());
    if (!field) {
        if (textInput_) SDL_StopTextInput();
        textInput_ = false;
        return;
    }
    // Input methods show their candidates under the field.
    const Rect r = field->WorldRect();
    const Letterbox box = InputLetterbox();
    // The field's rectangle is measured from the middle of the screen with y upwards, so half the
    // box's size is added. The min and max find the top left corner even for negative sizes: x 200
    // with w -400 gives -200, which is 760 in a box 1920 wide.
    const Vec2 topLeft = box.ToWindow({box.width * 0.5f + std::min(r.x, r.x + r.w),
                                       box.height * 0.5f + std::max(r.y, r.y + r.h)});
    SDL_Rect area{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                  static_cast<int>(std::abs(r.w) * box.scale),
                  static_cast<int>(std::abs(r.h) * box.scale)};
    const int now[4] = {area.x, area.y, area.w, area.h};
    if (!textInput_) SDL_StartTextInput();
    // The rectangle goes to SDL only when input starts or the box has changed. The first test
    // matters because textArea_ still holds the last field's box, which may equal the new one.
    if (!textInput_ || !std::equal(now, now + 4, textArea_)) SDL_SetTextInputRect(&area);
    textInput_ = true;
    std::copy(now, now + 4, textArea_);
}

// --- State ---

bool SdlWindow::textInputActive() const {
    return SDL_IsTextInputActive() == SDL_TRUE;
}

uint32_t SdlWindow::WindowId() const {
    return SDL_GetWindowID(window_);
}

Letterbox SdlWindow::InputLetterbox() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Letterbox::Fit(static_cast<float>(w), static_cast<float>(h));
}

void SdlWindow::SetSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
}

uint32_t SdlWindow::ShownPixel(int x, int y) const {
    if (screen_) return screen_->ShownPixel(x, y);
    Uint32 pixel = 0;
    const SDL_Rect one{x, y, 1, 1};
    // The pitch is 4 because the single row holds one pixel of four bytes.
    if (SDL_RenderReadPixels(sdl_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0)
        throw std::runtime_error(std::string("cannot read the window's pixels: ") + SDL_GetError());
    return pixel;
}

void SdlWindow::SaveShownPicture(const std::string& path) const {
    if (screen_) {
        SoftwareCanvas picture(screen_->width(), screen_->height());
        picture.CopyOpaque(*screen_->picture());
        picture.SavePng(path);
        return;
    }
    int w = 0, h = 0;
    // This size is in pixels, where SDL_GetWindowSize gives points: a window of 800 x 600 points
    // on a display of double density needs a canvas of 1600 x 1200.
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0)
        throw std::runtime_error(std::string("cannot read the window's size: ") + SDL_GetError());
    SoftwareCanvas picture(w, h);
    picture.CopyShown(sdl_);
    picture.SavePng(path);
}

std::string SdlWindow::RendererName() const {
    if (screen_) return "software";
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl_, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

}  // namespace Platform
