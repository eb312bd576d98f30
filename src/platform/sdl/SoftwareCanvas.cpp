/*
 * Holds a picture in memory and lets SDL's software renderer draw on it. One block of pixels is
 * shared by all parts: pixels_ owns it, surface_ wraps it, and sdl_ and renderer_ draw into it, so
 * they are built in that order and released in reverse. The picture is filled by drawing a list or
 * by copying a shown frame, then read pixel by pixel or encoded as PNG.
 */
#include "platform/sdl/SoftwareCanvas.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/engine/Files.h"
#include "platform/sdl/PngEncoding.h"

namespace Platform {
SoftwareCanvas::SoftwareCanvas(int width, int height)
    : libraries_(false), width_(width), height_(height) {
    // Checked before the casts below, which would turn a negative size into a huge one.
    if (width <= 0 || height <= 0)
        throw std::runtime_error("a canvas needs a size of at least 1 x 1, not " +
                                 std::to_string(width) + " x " + std::to_string(height));
    // The surface borrows this memory and does not copy it, so pixels_ must not be resized while
    // the surface lives.
    pixels_.Resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.data(), width, height, 32, width * 4,
                                                  SDL_PIXELFORMAT_ARGB8888);
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    // Covers both failures, since sdl_ also stays null when there was no surface to draw on.
    if (!sdl_) {
        // Copied before the clean-up, as later SDL calls may replace the error text.
        const std::string why = SDL_GetError();
        if (surface_) SDL_FreeSurface(surface_);
        throw std::runtime_error("cannot make a " + std::to_string(width) + " x " +
                                 std::to_string(height) + " canvas: " + why);
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl_, surface_);
}

SoftwareCanvas::~SoftwareCanvas() {
    renderer_.reset();  // its textures belong to sdl_
    // The renderer draws into the surface, so it goes first; the memory under both is freed last,
    // with pixels_.
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
}

void SoftwareCanvas::Draw(const DrawList& list) {
    renderer_->Render(list);
}

SoftwareCanvas::Pixel SoftwareCanvas::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("pixel " + std::to_string(x) + ", " + std::to_string(y) +
                                " is outside the " + std::to_string(width_) + " x " +
                                std::to_string(height_) + " canvas");
    // The pitch counts bytes, so the row is found through a byte pointer and only then indexed by
    // pixel.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
    // Each cast keeps the lowest byte: 0xFF204060 gives r 0x20, g 0x40, b 0x60 and a 0xFF.
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
            static_cast<uint8_t>(p >> 24)};
}

void SoftwareCanvas::CopyShown(SDL_Renderer* shown) {
    // A null rectangle reads all that is shown, so the canvas must be as large as that renderer's
    // output; SDL converts to the canvas's format.
    if (SDL_RenderReadPixels(shown, nullptr, SDL_PIXELFORMAT_ARGB8888, surface_->pixels,
                             surface_->pitch) != 0)
        throw std::runtime_error(std::string("cannot read the shown picture: ") + SDL_GetError());
}

void SoftwareCanvas::CopyOpaque(const SDL_Surface& shown) {
    // The format matters as much as the size, because the loop below copies raw 32-bit pixels
    // without converting them.
    if (shown.w != width_ || shown.h != height_ || shown.format->format != SDL_PIXELFORMAT_ARGB8888)
        throw std::runtime_error("cannot take a " + std::to_string(shown.w) + " x " +
                                 std::to_string(shown.h) + " picture onto a " +
                                 std::to_string(width_) + " x " + std::to_string(height_) +
                                 " canvas");
    for (int y = 0; y < height_; ++y) {
        // Each side steps by its own pitch, as the rows of the shown surface may be padded.
        const auto* from = reinterpret_cast<const uint32_t*>(
            static_cast<const char*>(shown.pixels) + static_cast<size_t>(y) * shown.pitch);
        auto* to = reinterpret_cast<uint32_t*>(static_cast<char*>(surface_->pixels) +
                                               static_cast<size_t>(y) * surface_->pitch);
        // Setting the top byte makes the pixel opaque and keeps its colour: 0x00204060 becomes
        // 0xFF204060.
        for (int x = 0; x < width_; ++x)
            to[x] = from[x] | 0xFF000000u;
    }
}

std::string SoftwareCanvas::EncodePng() const {
    try {
        // The pitch is passed on in pixels: a row of 1920 pixels has 7680 bytes, and a quarter of
        // that is 1920.
        return EncodePngRgb(static_cast<const uint32_t*>(surface_->pixels), width_, height_,
                            static_cast<size_t>(surface_->pitch) / 4);
    } catch (const std::exception& e) {
        throw IoError(std::string("cannot encode the picture as PNG: ") + e.what());
    }
}

void SoftwareCanvas::SavePng(const std::string& path) const {
    // The encoding finishes before the write begins, so a picture that cannot be encoded leaves an
    // existing file as it was.
    Files::WriteAllAtomic(path, EncodePng());
}

void RenderDrawList(const DrawList& list, SoftwareCanvas& canvas) {
    canvas.Draw(list);
}

}  // namespace Platform
