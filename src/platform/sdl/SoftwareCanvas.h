#pragma once
// SoftwareCanvas: a picture in memory that the software renderer draws a draw list on, without
// any display. Screenshots, pixel tests and the renderer's benchmark use it.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdl/PictureMemory.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlRenderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace Platform {

struct DrawList;

class SoftwareCanvas {
  public:
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };

    // A width x height picture (throws std::runtime_error when SDL cannot make it).
    explicit SoftwareCanvas(int width = 1920, int height = 1080);
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;
    ~SoftwareCanvas();

    // Draws the list over the whole picture (a list built for the picture's shape).
    void Draw(const DrawList& list);
    // The pixel at column x, row y (row 0 at the top).
    Pixel PixelAt(int x, int y) const;
    // Takes the picture a renderer of the same size shows (a window's last frame); throws
    // std::runtime_error when SDL cannot read it.
    void CopyShown(SDL_Renderer* shown);
    // Takes an ARGB8888 picture of the same size as it is shown: every pixel opaque.
    void CopyOpaque(const SDL_Surface& shown);
    // Writes the picture as a PNG file, atomically; throws IoError naming the path.
    void SavePng(const std::string& path) const;
    // The picture as PNG bytes; throws IoError when it cannot be encoded.
    std::string EncodePng() const;

    int width() const { return width_; }
    int height() const { return height_; }
    SdlRenderer& renderer() { return *renderer_; }

  private:
    SdlLibraries libraries_;
    int width_, height_;
    PictureMemory pixels_;  // the surface's pixels
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

// Draws one draw list on a canvas; what the renderer's benchmark measures.
void RenderDrawList(const DrawList& list, SoftwareCanvas& canvas);

}  // namespace Platform
