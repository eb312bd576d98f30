#pragma once
// SdlTextures: the textures of one SDL renderer, made on first use and kept. Pictures are keyed
// by their resource path and loaded with SDL_image; shapes made in code (ellipse, rounded
// rectangle, triangle) are painted in their colour once per shape, size and colour (so that the
// common draw needs no colour modulation, which the software renderer does slowly); a grey
// copy of a picture is made the first time the grey material asks for it. A picture that is
// missing or cannot be read is logged once with its path and drawn as a magenta checker.
// Internal to the SDL backend.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/ui/Sprite.h"

namespace Platform {

struct TextureRef {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    // The texture's pixels (ARGB8888) when the textures keep them (KeepPixels), else null.
    SDL_Surface* pixels = nullptr;
};

class SdlTextures {
  public:
    explicit SdlTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    SdlTextures(const SdlTextures&) = delete;
    SdlTextures& operator=(const SdlTextures&) = delete;
    ~SdlTextures() { Clear(); }

    // The texture that shows a sprite: its picture or its shape in its own colour (grey when
    // asked), or the placeholder. A plain rectangle shape has none ({} is returned): draw it as
    // a filled rectangle.
    TextureRef ForSprite(const Sprite& sprite, bool grey);
    // A colour as the grey of equal brightness (what the grey material shows).
    static Color GreyOf(const Color& c);
    // The magenta checker shown in place of what cannot be drawn.
    TextureRef Placeholder();
    // Destroys every texture (after a device reset, or before the renderer goes).
    void Clear();
    // From now on every texture made keeps a copy of its pixels, for drawing straight onto a
    // software surface.
    void KeepPixels() { keepPixels_ = true; }

    // Shape masks are made at their native size, at most this many pixels on a side.
    static constexpr int kMaxShapeSide = 512;

  private:
    struct Picture {
        TextureRef normal, grey;
        bool broken = false;
    };
    Picture& Load(const Sprite& sprite);
    TextureRef MakeGrey(const Sprite& sprite);
    TextureRef Shape(Sprite::Shape shape, int width, int height, const Color& color);
    TextureRef FromSurface(SDL_Surface* surface, SDL_ScaleMode mode);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Picture> pictures_;
    std::map<std::tuple<int, int, int, uint32_t>, TextureRef> shapes_;  // shape, size, colour
    TextureRef placeholder_;
    bool keepPixels_ = false;
};

}  // namespace Platform
