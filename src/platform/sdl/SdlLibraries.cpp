#include "platform/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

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
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        Log::Warning("the picture library cannot read PNG files; pictures show as placeholders",
                     IMG_GetError());
    ++g_users;
}

SdlLibraries::~SdlLibraries() {
    TTF_Quit();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (--g_users == 0) {
        IMG_Quit();
        SDL_Quit();
    }
}

std::string SdlLibraries::VideoDriver() const {
    const char* name = video_ ? SDL_GetCurrentVideoDriver() : nullptr;
    return name ? name : "";
}

}  // namespace Platform
