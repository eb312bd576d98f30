#pragma once
// SoftwareScreen: how a window without a hardware renderer shows its frames. SDL's software
// renderer, and an OpenGL renderer on a software rasteriser, draw a window's triangles and
// blended pictures slowly, and handing a finished picture to either costs more than drawing
// it; so the frame is drawn by our own renderer into a picture of the window's size (as a
// screenshot is) that lies on the window's own surface where its pixels have the picture's
// layout (else it is copied there), and shown with SDL's window update, which on X11 is a
// shared-memory image (no renderer, no texture, no GL). The picture follows the window's size.

#include <cstdint>
#include <memory>

#include "platform/sdl/PictureMemory.h"
#include "platform/sdl/SdlRenderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace Platform {

class SoftwareScreen {
  public:
    // Shows frames in window (not owned), which must have no SDL renderer. Throws
    // std::runtime_error when SDL cannot give the window a surface.
    explicit SoftwareScreen(SDL_Window* window);
    SoftwareScreen(const SoftwareScreen&) = delete;
    SoftwareScreen& operator=(const SoftwareScreen&) = delete;
    ~SoftwareScreen();

    // Makes the picture again when the window's size changed; true when it did (the renderer
    // is then a new one). Throws std::runtime_error when SDL cannot make it.
    bool Fit();
    // What draws the frame into the picture.
    SdlRenderer& renderer() { return *renderer_; }
    // Shows the picture in the window (copied into its surface first unless it lies on it).
    void Show();
    // The picture last drawn (ARGB8888, opaque as shown).
    const SDL_Surface* picture() const { return picture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The shown colour at (x, y) of the picture, 0xAARRGGBB with alpha 255.
    uint32_t ShownPixel(int x, int y) const;

  private:
    void Free();

    SDL_Window* window_;
    int width_ = 0, height_ = 0;
    PictureMemory pixels_;  // the picture's pixels
    SDL_Surface* picture_ = nullptr;
    SDL_Renderer* painter_ = nullptr;  // SDL's software renderer over picture_
    void* direct_ = nullptr;           // the window surface's pixels when picture_ lies on them
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace Platform
