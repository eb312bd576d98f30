#include "platform/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <stdexcept>

#include "platform/engine/Log.h"

namespace Platform {
namespace {
// SDL keeps its own counts per subsystem; this one tells when the last user is gone so that
// SDL_Quit can free what SDL keeps outside its subsystems.
int g_users = 0;
}  // namespace

SdlLibraries::SdlLibraries(bool video, const std::string& videoDriver) {
    if (video) {
        if (!videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, videoDriver.c_str());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
        video_ = true;
    }
    if (TTF_Init() != 0) {
        const std::string why = TTF_GetError();
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot start the font library: " + why);
    }
    ++g_users;
}

SdlLibraries::~SdlLibraries() {
    TTF_Quit();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (--g_users == 0) {
        SdlPictures::Quit();
        SDL_Quit();
    }
}

std::string SdlLibraries::VideoDriver() const {
    const char* name = video_ ? SDL_GetCurrentVideoDriver() : nullptr;
    return name ? name : "";
}

// --- Libraries loaded when first needed ---

bool SdlLoadedLibrary::Open() {
    if (tried_) return handle_ != nullptr;
    tried_ = true;
    // RTLD_LOCAL keeps its names out of the process's other lookups; never closed (see header).
    handle_ = dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        failure_ = why ? why : "cannot load " + file_;
    }
    return handle_ != nullptr;
}

void* SdlLoadedLibrary::Symbol(const char* name) {
    void* found = handle_ ? dlsym(handle_, name) : nullptr;
    if (!found && handle_)
        failure_ += (failure_.empty() ? file_ + " lacks " : ", ") + std::string(name);
    return found;
}

namespace {

// SDL_image's few functions the backend uses, looked up at the first picture read (pictures are
// written by our own encoder, PngEncoding).
struct PictureLibrary {
    // True when the library is there, its PNG support started; else SDL_GetError says why and
    // the stream, which the library would have closed, is closed.
    bool Ready(SDL_RWops* stream) {
        if (library.Open() && !init) {
            library.Find(init, "IMG_Init");
            library.Find(quit, "IMG_Quit");
            library.Find(load, "IMG_Load_RW");
        }
        if (!library.failure().empty()) {
            SDL_RWclose(stream);
            SDL_SetError("no picture library: %s", library.failure().c_str());
            return false;
        }
        if (!started) {
            started = true;
            if ((init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
                Log::Warning(
                    "the picture library cannot read PNG files; pictures show as "
                    "placeholders",
                    SDL_GetError());
        }
        return true;
    }

    SdlLoadedLibrary library{KOLVAR_IMAGE_LIBRARY};
    bool started = false;  // IMG_Init called since the last IMG_Quit
    decltype(&::IMG_Init) init = nullptr;
    decltype(&::IMG_Quit) quit = nullptr;
    decltype(&::IMG_Load_RW) load = nullptr;
};

// The process's one mapping of the library, as the dynamic loader keeps it; never destroyed, so
// that the last SdlLibraries can still let it go while statics are being destroyed.
PictureLibrary& Pictures() {
    static PictureLibrary* pictures = new PictureLibrary;
    return *pictures;
}

}  // namespace

SDL_Surface* SdlPictures::Load(SDL_RWops* stream) {
    PictureLibrary& p = Pictures();
    return stream && p.Ready(stream) ? p.load(stream, 1) : nullptr;
}

void SdlPictures::Quit() {
    PictureLibrary& p = Pictures();
    if (!p.started) return;
    p.quit();
    p.started = false;
}

}  // namespace Platform
