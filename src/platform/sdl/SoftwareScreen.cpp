#include "platform/sdl/SoftwareScreen.h"

#include <SDL.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace Platform {

namespace {

// The window's surface, made by the display's own means (on X11 a shared-memory image) rather
// than by a texture of a renderer; nullptr with SDL's error when there is none.
SDL_Surface* WindowSurface(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_GetWindowSurface(window);
}

// A surface whose 32-bit pixels have the picture's layout of red, green and blue (its fourth
// byte unused or alpha): the picture's rows are copied as they are.
bool SameLayout(const SDL_Surface* s) {
    const Uint32 f = s->format->format;
    return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
}

}  // namespace

SoftwareScreen::SoftwareScreen(SDL_Window* window) : window_(window) {
    Fit();
}

SoftwareScreen::~SoftwareScreen() {
    Free();
}

void SoftwareScreen::Free() {
    renderer_.reset();  // its textures belong to painter_
    if (painter_) SDL_DestroyRenderer(painter_);
    if (picture_) SDL_FreeSurface(picture_);
    painter_ = nullptr;
    picture_ = nullptr;
}

bool SoftwareScreen::Fit() {
    const SDL_Surface* shown = WindowSurface(window_);
    if (!shown)
        throw std::runtime_error(std::string("cannot show pictures in the window: ") +
                                 SDL_GetError());
    const int w = shown->w > 0 ? shown->w : 1, h = shown->h > 0 ? shown->h : 1;
    const bool direct = SameLayout(shown) && !SDL_MUSTLOCK(shown) && shown->w == w && shown->h == h;
    if (renderer_ && w == width_ && h == height_ && (direct ? shown->pixels : nullptr) == direct_)
        return false;
    Free();
    width_ = w;
    height_ = h;
    // Drawn straight into the window's surface where its pixels have the picture's layout.
    direct_ = direct ? shown->pixels : nullptr;
    if (!direct) pixels_.Resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    picture_ = direct ? SDL_CreateRGBSurfaceWithFormatFrom(shown->pixels, w, h, 32, shown->pitch,
                                                           SDL_PIXELFORMAT_ARGB8888)
                      : SDL_CreateRGBSurfaceWithFormatFrom(pixels_.data(), w, h, 32, w * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (picture_) painter_ = SDL_CreateSoftwareRenderer(picture_);
    if (!painter_) {
        const std::string why = SDL_GetError();
        Free();
        throw std::runtime_error("cannot make the window's " + std::to_string(w) + " x " +
                                 std::to_string(h) + " picture: " + why);
    }
    renderer_ = std::make_unique<SdlRenderer>(painter_, picture_);
    return true;
}

void SoftwareScreen::Show() {
    SDL_Surface* shown = WindowSurface(window_);
    if (!shown) return;  // the window is going away
    if (direct_ && shown->pixels == direct_) {
        SDL_UpdateWindowSurface(window_);
        return;
    }
    if (shown->w == width_ && shown->h == height_ && SameLayout(shown) && !SDL_MUSTLOCK(shown)) {
        const auto* from = static_cast<const unsigned char*>(picture_->pixels);
        auto* to = static_cast<unsigned char*>(shown->pixels);
        const size_t row = static_cast<size_t>(width_) * 4;
        if (shown->pitch == picture_->pitch) {
            std::memcpy(to, from, row * static_cast<size_t>(height_));
        } else {
            for (int y = 0; y < height_; ++y)
                std::memcpy(to + static_cast<size_t>(y) * static_cast<size_t>(shown->pitch),
                            from + static_cast<size_t>(y) * static_cast<size_t>(picture_->pitch),
                            row);
        }
    } else {
        // Another layout, or the window resized since the frame was drawn: SDL converts.
        SDL_SetSurfaceBlendMode(picture_, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(picture_, nullptr, shown, nullptr);
    }
    SDL_UpdateWindowSurface(window_);
}

uint32_t SoftwareScreen::ShownPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside the " + std::to_string(width_) + " x " +
                                std::to_string(height_) + " window");
    const auto* row = static_cast<const unsigned char*>(picture_->pixels) +
                      static_cast<size_t>(y) * static_cast<size_t>(picture_->pitch);
    uint32_t pixel;
    std::memcpy(&pixel, row + static_cast<size_t>(x) * 4, 4);
    return pixel | 0xFF000000u;
}

}  // namespace Platform
