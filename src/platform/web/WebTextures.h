#pragma once
// WebTextures: the WebGL textures of the pictures a draw list names, made on first use and kept.
// Pictures are read with stb_image from the packed resources; shapes made in code (ellipse,
// rounded rectangle, triangle) are white masks per shape and size, tinted when drawn; packed
// pictures are put together from their parts. A picture that is missing or cannot be read is
// logged once with its path and drawn as a magenta checker. The grey material is the shader's
// (see WebGlRenderer). Internal to the web backend.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/ui/Sprite.h"

namespace Platform {

struct GlTexture {
    unsigned id = 0;
    int width = 0, height = 0;
};

class WebTextures {
  public:
    WebTextures() = default;
    WebTextures(const WebTextures&) = delete;
    WebTextures& operator=(const WebTextures&) = delete;
    ~WebTextures() { Clear(); }

    // The texture that shows a sprite: its picture or its shape's mask, or the placeholder. A
    // plain rectangle shape has none ({} is returned): draw it in the white texture.
    GlTexture ForSprite(const Sprite& sprite);
    // One white pixel: what plain colours are drawn with.
    GlTexture White();
    // The magenta checker shown in place of what cannot be drawn.
    GlTexture Placeholder();
    // Deletes every texture (after the WebGL context was lost).
    void Clear();

    // An RGBA picture (rows from the top) as a texture.
    static GlTexture Upload(const uint8_t* rgba, int width, int height, bool smooth);

    static constexpr int kMaxShapeSide = 512;

  private:
    struct Picture {
        GlTexture texture;
        bool broken = false;
    };
    Picture& Load(const Sprite& sprite);
    GlTexture Shape(Sprite::Shape shape, int width, int height);

    std::unordered_map<std::string, Picture> pictures_;
    std::map<std::tuple<int, int, int>, GlTexture> shapes_;  // shape, size
    GlTexture white_, placeholder_;
};

// The pixels of a picture file, RGBA rows from the top; empty with the reason in why when it
// cannot be read.
std::vector<uint8_t> ReadPictureFile(const std::string& file, int& width, int& height,
                                     std::string& why);

}  // namespace Platform
