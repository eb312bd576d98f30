#pragma once
// SdlTextures: the textures of one SDL renderer, made on first use and kept. Pictures are keyed
// by their resource path and loaded with SDL_image; shapes made in code (ellipse, rounded
// rectangle, triangle) are white masks keyed by shape and size, to be tinted when drawn; a grey
// copy of a picture is made the first time the grey material asks for it. A picture that is
// missing or cannot be read is logged once with its path and drawn as a magenta checker.
// Internal to the SDL backend.

#include <SDL.h>

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/ui/Sprite.h"

namespace Platform {

struct TextureRef {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

class SdlTextures {
  public:
    explicit SdlTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    SdlTextures(const SdlTextures&) = delete;
    SdlTextures& operator=(const SdlTextures&) = delete;
    ~SdlTextures() { Clear(); }

    // The texture that shows a sprite: its picture (grey when asked), its shape mask, or the
    // placeholder. A plain rectangle shape has none ({} is returned): draw it as a filled rect.
    TextureRef ForSprite(const Sprite& sprite, bool grey);
    // The magenta checker shown in place of what cannot be drawn.
    TextureRef Placeholder();
    // Destroys every texture (after a device reset, or before the renderer goes).
    void Clear();

    // Shape masks are made at their native size, at most this many pixels on a side.
    static constexpr int kMaxShapeSide = 512;

  private:
    struct Picture {
        TextureRef normal, grey;
        bool broken = false;
    };
    Picture& Load(const Sprite& sprite);
    TextureRef MakeGrey(const Sprite& sprite);
    TextureRef Shape(Sprite::Shape shape, int width, int height);
    TextureRef FromSurface(SDL_Surface* surface, SDL_ScaleMode mode);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Picture> pictures_;
    std::map<std::tuple<int, int, int>, TextureRef> shapes_;
    TextureRef placeholder_;
};

}  // namespace Platform
