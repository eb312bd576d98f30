#include "platform/sdl/SdlAudioMixer.h"

#include <dlfcn.h>

#include <type_traits>

namespace Platform {

const char* SdlAudioMixer::DefaultLibrary() {
    return KOLVAR_MIXER_LIBRARY;
}

bool SdlAudioMixer::Load() {
    if (tried_) return loaded_;
    tried_ = true;
    // Never closed (see the header); RTLD_LOCAL keeps its names out of the process's lookups.
    void* handle = dlopen(library_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        failure_ = why ? why : "cannot load " + library_;
        return false;
    }
    std::string missing;
    auto find = [&](auto& function, const char* name) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
        if (!function) missing += (missing.empty() ? "" : ", ") + std::string(name);
    };
    find(Init, "Mix_Init");
    find(Quit, "Mix_Quit");
    find(OpenAudio, "Mix_OpenAudio");
    find(CloseAudio, "Mix_CloseAudio");
    find(QuerySpec, "Mix_QuerySpec");
    find(AllocateChannels, "Mix_AllocateChannels");
    find(LoadWAV_RW, "Mix_LoadWAV_RW");
    find(FreeChunk, "Mix_FreeChunk");
    find(PlayChannel, "Mix_PlayChannel");
    find(HaltChannel, "Mix_HaltChannel");
    find(Pause, "Mix_Pause");
    find(Resume, "Mix_Resume");
    find(Playing, "Mix_Playing");
    find(Volume, "Mix_Volume");
    if (!missing.empty()) {
        failure_ = library_ + " lacks " + missing + " (an older SDL_mixer than 2.6?)";
        return false;
    }
    loaded_ = true;
    return true;
}

}  // namespace Platform
