/*
 * Turns sprites into textures and caches them. ForSprite chooses the route: files and packed
 * pictures go through Load, which decodes them to ARGB surfaces, while shapes are painted pixel by
 * pixel in Shape; both end in FromSurface. Grey pictures are made at their first grey use. A
 * picture that fails is marked broken and drawn as the placeholder, and Clear keeps that mark
 * while destroying the textures. The returned references are borrowed and end with Clear.
 */
#include "platform/sdl/SdlTextures.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/ui/ShapeMask.h"

namespace Platform {
namespace {

const char* const kPictureExtensions[] = {".png", nullptr};

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// May return null, which callers must test before using Row.
SurfacePtr NewSurface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

Uint32* Row(SDL_Surface* s, int y) {
    // pitch counts bytes and may include padding, so the step is taken on a byte pointer before
    // the cast to pixels.
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

// Gives 0xAARRGGBB: opaque (1, 0.5, 0) becomes 0xFFFF8000, as 127.5 rounds to 128. Clamping first
// keeps a channel above 1 from spilling into its neighbour.
Uint32 Packed(const Color& c) {
    auto channel = [](float v) {
        return static_cast<Uint32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return (channel(c.a) << 24) | (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

void PaintShape(SDL_Surface* s, Sprite::Shape shape, Uint32 argb) {
    const float opacity = static_cast<float>(argb >> 24) / 255;
    const float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
    for (int y = 0; y < s->h; ++y) {
        Uint32* row = Row(s, y);
        for (int x = 0; x < s->w; ++x) {
            // Distance is measured at the pixel's centre, which keeps both sides alike: in a width
            // of 64 the outer centres are 0.5 and 63.5, each half a pixel from its edge.
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = ShapeDistance(shape, px, py, w, h);
            const Uint32 alpha = RoundedByte(ShapeCoverage(d) * opacity);
            // The colour is written even where alpha is 0, so linear scaling does not mix a dark
            // fringe into the edge.
            row[x] = (alpha << 24) | (argb & 0x00FFFFFFu);
        }
    }
}

// Every pixel to its luminance, keeping its opacity.
void MakeSurfaceGrey(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        Uint32* row = Row(s, y);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            const float r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // The weights add up to 1, so white stays 255 and the result fits a byte; pure red
            // gives 76.
            const Uint32 l = static_cast<Uint32>(std::lround(0.299f * r + 0.587f * g + 0.114f * b));
            row[x] = (p & 0xff000000u) | (l << 16) | (l << 8) | l;
        }
    }
}

// The picture file as a 32-bit ARGB surface, or nullptr with the reason in why.
// The picture of a resource path, read through the resource reader in use; nullptr and why
// when it is missing or cannot be read.
SurfacePtr ReadPicture(const std::string& path, std::string& why) {
    // An empty name means nothing was found; bytes then stays unset and takes the same exit as a
    // file that could not be found on reading.
    const std::string file = Resources::Find(path, kPictureExtensions);
    std::optional<std::string> bytes;
    try {
        if (!file.empty()) bytes = Resources::ReadFile(file);
    } catch (const IoError& e) {
        why = e.what();
        return nullptr;
    }
    if (!bytes) {
        why = "no such picture in " + Resources::Where();
        return nullptr;
    }
    // The stream reads from bytes without copying, so bytes must live until decoding is done.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SurfacePtr loaded(rw ? SdlPictures::Load(rw) : nullptr);
    if (!loaded) {
        why = file + ": " + SDL_GetError();
        return nullptr;
    }
    // Files may decode to other layouts, such as palette or 24-bit; Row and the grey loop need one
    // 32-bit ARGB value per pixel.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) why = file + ": " + SDL_GetError();
    return argb;
}

}  // namespace

// The surface stays the caller's. The texture holds a copy, and kept pixels are a second one that
// Clear frees.
TextureRef SdlTextures::FromSurface(SDL_Surface* surface, SDL_ScaleMode mode) {
    TextureRef t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!t.texture) {
        Log::Error("cannot make a texture", SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, mode);
    t.width = surface->w;
    t.height = surface->h;
    if (keepPixels_) t.pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    return t;
}

TextureRef SdlTextures::Placeholder() {
    if (placeholder_.texture) return placeholder_;
    constexpr int kSide = 64, kCell = 8;
    SurfacePtr s = NewSurface(kSide, kSide);
    if (!s) return {};
    for (int y = 0; y < kSide; ++y) {
        Uint32* row = Row(s.get(), y);
        // Squares of 8 pixels alternate: (7,0) is magenta, (8,0) black and (8,8) magenta again.
        for (int x = 0; x < kSide; ++x)
            row[x] = ((x / kCell + y / kCell) % 2 == 0) ? 0xFFFF00FFu : 0xFF000000u;
    }
    // Nearest scaling keeps the squares sharp when enlarged. If this fails, placeholder_ has no
    // texture and the next call tries again.
    placeholder_ = FromSurface(s.get(), SDL_ScaleModeNearest);
    return placeholder_;
}

// A packed picture: its parts copied unscaled from their source pictures onto a transparent one.
static SurfacePtr ComposePacked(const Sprite& sprite, std::string& why) {
    SurfacePtr out = NewSurface(sprite.width, sprite.height);
    if (!out) {
        why = SDL_GetError();
        return nullptr;
    }
    SDL_FillRect(out.get(), nullptr, 0);
    for (const SpritePart& part : sprite.parts) {
        // A part without a source leaves its area transparent, whereas a source that cannot be
        // read fails the whole picture.
        if (!part.source) continue;
        SurfacePtr src = ReadPicture(part.source->path, why);
        if (!src) return nullptr;
        // Copies colour and alpha unchanged. Blending onto the transparent picture would darken
        // soft pixels: a channel of 200 at alpha 128 would end near 100, still at alpha 128.
        SDL_SetSurfaceBlendMode(src.get(), SDL_BLENDMODE_NONE);
        SDL_Rect from{part.x, part.y, part.width, part.height};
        SDL_Rect to{part.atX, part.atY, part.width, part.height};
        SDL_BlitSurface(src.get(), &from, out.get(), &to);
    }
    return out;
}

SdlTextures::Picture& SdlTextures::Load(const Sprite& sprite) {
    // Packed pictures are made at run time and may share a name: key them by the sprite itself.
    const std::string key =
        sprite.shape == Sprite::Shape::Packed
            ? sprite.path + "#packed@" + std::to_string(reinterpret_cast<uintptr_t>(&sprite))
            : sprite.path;
    if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
    // The entry is made before loading, so even a failure is found by the lookup above next time
    // and is not read or logged again.
    Picture& p = pictures_[key];
    if (sprite.shape == Sprite::Shape::Packed) {
        std::string why;
        SurfacePtr s = ComposePacked(sprite, why);
        if (s) p.normal = FromSurface(s.get(), SDL_ScaleModeLinear);
        // Covers both failures: composing fills why, while a failed texture leaves it empty and
        // SDL's own error is used.
        if (!p.normal.texture) {
            Log::Error("broken packed picture " + sprite.path, why.empty() ? SDL_GetError() : why);
            p.broken = true;
        }
        return p;
    }
    // A sprite marked missing was logged when it was loaded; say nothing more.
    if (sprite.missing) {
        p.broken = true;
        return p;
    }
    // Looked up separately so that an absent file is logged as missing, and one that exists but
    // does not decode as broken.
    if (Resources::Find(sprite.path, kPictureExtensions).empty()) {
        Log::Error("missing picture " + sprite.path, "no such picture in " + Resources::Where());
        p.broken = true;
        return p;
    }
    std::string why;
    SurfacePtr s = ReadPicture(sprite.path, why);
    if (s) p.normal = FromSurface(s.get(), SDL_ScaleModeLinear);
    if (!p.normal.texture) {
        Log::Error("broken picture " + sprite.path, why.empty() ? SDL_GetError() : why);
        p.broken = true;
    }
    return p;
}

// Reads the file again because the normal texture's pixels are not at hand to be changed. An empty
// result makes ForSprite fall back to the coloured picture.
TextureRef SdlTextures::MakeGrey(const Sprite& sprite) {
    std::string why;
    SurfacePtr s = ReadPicture(sprite.path, why);
    if (!s) return {};
    MakeSurfaceGrey(s.get());
    return FromSurface(s.get(), SDL_ScaleModeLinear);
}

Color SdlTextures::GreyOf(const Color& c) {
    // Same weights as MakeSurfaceGrey, so shapes and pictures turn equally grey: pure red becomes
    // 0.299 in each channel.
    const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
}

TextureRef SdlTextures::Shape(Sprite::Shape shape, int width, int height, const Color& color) {
    // A size of zero or less means 64; larger ones are capped at kMaxShapeSide, so the texture can
    // be smaller than the sprite asks for.
    const int w = std::clamp(width > 0 ? width : 64, 1, kMaxShapeSide);
    const int h = std::clamp(height > 0 ? height : 64, 1, kMaxShapeSide);
    const Uint32 argb = Packed(color);
    // The key uses the clamped size and packed colour, so requests that would paint the same
    // pixels share a texture: channels 0.5 and 0.501 both pack to 128.
    const auto key = std::make_tuple(static_cast<int>(shape), w, h, argb);
    if (auto it = shapes_.find(key); it != shapes_.end()) return it->second;
    SurfacePtr s = NewSurface(w, h);
    TextureRef t;
    if (s) {
        PaintShape(s.get(), shape, argb);
        t = FromSurface(s.get(), SDL_ScaleModeLinear);
    }
    // A failed shape is stored as well and is not painted again until Clear; ForSprite shows the
    // placeholder for it.
    shapes_[key] = t;
    return t;
}

TextureRef SdlTextures::ForSprite(const Sprite& sprite, bool grey) {
    switch (sprite.shape) {
        case Sprite::Shape::Rect:
            // An empty reference is the normal answer here, not a failure: a plain rectangle has
            // no picture.
            return {};
        case Sprite::Shape::Ellipse:
        case Sprite::Shape::RoundRect:
        case Sprite::Shape::Triangle: {
            TextureRef t = Shape(sprite.shape, sprite.width, sprite.height,
                                 grey ? GreyOf(sprite.tint) : sprite.tint);
            return t.texture ? t : Placeholder();
        }
        case Sprite::Shape::File:
        case Sprite::Shape::Packed:
            break;
    }
    Picture& p = Load(sprite);
    if (p.broken) return Placeholder();
    if (!grey) return p.normal;
    // Grey is made on demand, so pictures never drawn grey cost no second texture.
    if (!p.grey.texture) p.grey = MakeGrey(sprite);
    return p.grey.texture ? p.grey : p.normal;
}

void SdlTextures::Clear() {
    // Resetting each reference after freeing matters for the entries and placeholder that stay: a
    // later Clear would otherwise free them twice.
    auto destroy = [](TextureRef& t) {
        if (t.texture) SDL_DestroyTexture(t.texture);
        if (t.pixels) SDL_FreeSurface(t.pixels);
        t = {};
    };
    // Handles are released before entries are erased, since the map holds what is needed to free
    // them.
    for (auto& [path, p] : pictures_) {
        destroy(p.normal);
        destroy(p.grey);
    }
    // Broken pictures stay known, so that each is reported only once.
    std::erase_if(pictures_, [](const auto& entry) { return !entry.second.broken; });
    for (auto& [key, t] : shapes_)
        destroy(t);
    shapes_.clear();
    destroy(placeholder_);
}

}  // namespace Platform
