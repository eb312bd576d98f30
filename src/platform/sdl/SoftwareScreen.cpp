/*
 * Draws each frame into a pixel buffer of the window's output size, then Show uploads it to a
 * streaming texture and copies that over the window; Fit rebuilds buffer, surface, painter and
 * texture together.
 */
#include "platform/sdl/SoftwareScreen.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace Platform {

SoftwareScreen::SoftwareScreen(SDL_Renderer* window) : window_(window) {
    Fit();
}

SoftwareScreen::~SoftwareScreen() {
    Free();
}

void SoftwareScreen::Free() {
    renderer_.reset();  // its textures belong to painter_
    if (painter_) SDL_DestroyRenderer(painter_);
    if (picture_) SDL_FreeSurface(picture_);
    if (shown_) SDL_DestroyTexture(shown_);
    painter_ = nullptr;
    picture_ = nullptr;
    shown_ = nullptr;
}

bool SoftwareScreen::Fit() {
    int w = 0, h = 0;
    // A failed query or an empty size becomes 1 x 1, so there is still a picture to draw on.
    if (SDL_GetRendererOutputSize(window_, &w, &h) != 0 || w <= 0 || h <= 0) w = h = 1;
    if (renderer_ && w == width_ && h == height_) return false;
    // Before Resize, because the old surface points into pixels_.
    Free();
    width_ = w;
    height_ = h;
    pixels_.Resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    picture_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.data(), w, h, 32, w * 4,
                                                  SDL_PIXELFORMAT_ARGB8888);
    if (picture_) painter_ = SDL_CreateSoftwareRenderer(picture_);
    if (painter_)
        shown_ =
            SDL_CreateTexture(window_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    // Each step runs only if the one before succeeded, so a null shown_ covers all three failures.
    if (!shown_) {
        const std::string why = SDL_GetError();
        // A throw from the constructor skips the destructor, so the partial set is freed here.
        Free();
        throw std::runtime_error("cannot make the window's " + std::to_string(w) + " x " +
                                 std::to_string(h) + " picture: " + why);
    }
    renderer_ = std::make_unique<SdlRenderer>(painter_, picture_);
    return true;
}

void SoftwareScreen::Show() {
    SDL_UpdateTexture(shown_, nullptr, picture_->pixels, picture_->pitch);
    SDL_SetTextureBlendMode(shown_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(window_, shown_, nullptr, nullptr);
}

}  // namespace Platform
