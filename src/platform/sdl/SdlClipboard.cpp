/*
 * Passes text between std::string and SDL's clipboard; the buffer SDL returns belongs to the
 * caller, so it is copied and then released with SDL_free.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include "platform/engine/Log.h"

namespace Platform {

std::string SdlClipboard::GetText() const {
    if (!SDL_HasClipboardText()) return {};
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string copy(text);
    SDL_free(text);
    return copy;
}

void SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warning("the text could not be put on the clipboard", SDL_GetError());
}

}  // namespace Platform
