#pragma once
// SoftwareScreen: how a window without a hardware renderer shows its frames. SDL's software
// renderer draws a window's triangles and blended pictures slowly; so the frame is drawn by our
// own renderer into a picture of the window's size (as a screenshot is) and shown as one
// texture. The picture follows the window's size.

#include <memory>

#include "platform/sdl/PictureMemory.h"
#include "platform/sdl/SdlRenderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Platform {

class SoftwareScreen {
  public:
    // Shows frames on window, the window's software renderer (not owned).
    explicit SoftwareScreen(SDL_Renderer* window);
    SoftwareScreen(const SoftwareScreen&) = delete;
    SoftwareScreen& operator=(const SoftwareScreen&) = delete;
    ~SoftwareScreen();

    // Makes the picture again when the window's size changed; true when it did (the renderer
    // is then a new one). Throws std::runtime_error when SDL cannot make it.
    bool Fit();
    // What draws the frame into the picture.
    SdlRenderer& renderer() { return *renderer_; }
    // Copies the picture to the window as one texture (present it after).
    void Show();

  private:
    void Free();

    SDL_Renderer* window_;
    int width_ = 0, height_ = 0;
    PictureMemory pixels_;  // the picture's pixels
    SDL_Surface* picture_ = nullptr;
    SDL_Renderer* painter_ = nullptr;  // SDL's software renderer over picture_
    SDL_Texture* shown_ = nullptr;     // the window's texture of the picture
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace Platform
