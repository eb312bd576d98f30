/*
 * Fills a table of function pointers from a library opened at run time, so callers reach the mixer
 * through members instead of linked symbols.
 */
#include "platform/sdl/SdlAudioMixer.h"

namespace Platform {

const char* SdlAudioMixer::DefaultLibrary() {
    return KOLVAR_MIXER_LIBRARY;
}

bool SdlAudioMixer::Load() {
    if (!library_.Open()) return false;
    // Init stands for the whole table: once it is set, later calls skip the lookups.
    if (!Init) {
        library_.Find(Init, "Mix_Init");
        library_.Find(Quit, "Mix_Quit");
        library_.Find(OpenAudio, "Mix_OpenAudio");
        library_.Find(CloseAudio, "Mix_CloseAudio");
        library_.Find(QuerySpec, "Mix_QuerySpec");
        library_.Find(AllocateChannels, "Mix_AllocateChannels");
        library_.Find(LoadWAV_RW, "Mix_LoadWAV_RW");
        library_.Find(FreeChunk, "Mix_FreeChunk");
        library_.Find(PlayChannel, "Mix_PlayChannel");
        library_.Find(HaltChannel, "Mix_HaltChannel");
        library_.Find(Pause, "Mix_Pause");
        library_.Find(Resume, "Mix_Resume");
        library_.Find(Playing, "Mix_Playing");
        library_.Find(Volume, "Mix_Volume");
    }
    // The lookups are not checked one by one; the failure text decides for them all.
    return library_.failure().empty();
}

}  // namespace Platform
