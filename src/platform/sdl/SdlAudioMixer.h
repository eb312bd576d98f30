#pragma once
// SdlAudioMixer: the few SDL_mixer functions the window's sound plays through, looked up by name
// in the mixer library when a window first opens its sound. A start that opens no sound (a
// headless run, a screenshot, --version) never maps the library and the decoders it pulls in.
// Where the library is missing or lacks a function, Load says why and the sound stays silent.

#include <SDL_mixer.h>

#include "platform/sdl/SdlLibraries.h"

#include <string>
#include <utility>

namespace Platform {

class SdlAudioMixer {
  public:
    // The mixer library of the build's platform (its file name as the loader finds it).
    static const char* DefaultLibrary();

    // The functions of the named library ("": DefaultLibrary), not loaded yet.
    explicit SdlAudioMixer(std::string library)
        : library_(library.empty() ? DefaultLibrary() : std::move(library)) {}

    // Loads the library and looks up every function below; true when all are there. Tried
    // once: later calls give the first answer, so a missing library is reported once.
    bool Load();
    // Why Load failed ("" when it has not failed): the loader's reason, naming the library.
    const std::string& failure() const { return library_.failure(); }

    // --- SDL_mixer's functions (null until Load succeeds) ---
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;

  private:
    SdlLoadedLibrary library_;
};

}  // namespace Platform
