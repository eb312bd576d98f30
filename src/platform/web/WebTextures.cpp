/*
 * Makes the WebGL textures for sprites and caches them until Clear. ForSprite picks the way: file
 * and packed pictures go through Load, shapes through Shape, and a broken picture is answered with
 * the checker. Decoding and composing produce plain RGBA bytes in memory, and Upload alone turns
 * bytes into a texture. All of it needs a current WebGL context, apart from reading and composing
 * pictures.
 */
#include "platform/web/WebTextures.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/ui/ShapeMask.h"

namespace Platform {
namespace {

const char* const kPictureExtensions[] = {".png", nullptr};

// A packed picture: its parts copied unscaled from their source pictures onto a transparent one.
std::vector<uint8_t> ComposePacked(const Sprite& sprite, std::string& why) {
    // With sides of at least 1 the result always has bytes on success, so an empty vector can only
    // mean failure.
    const int w = std::max(sprite.width, 1), h = std::max(sprite.height, 1);
    std::vector<uint8_t> out(size_t(w) * h * 4, 0);
    for (const SpritePart& part : sprite.parts) {
        if (!part.source) continue;
        int sw = 0, sh = 0;
        const std::vector<uint8_t> src =
            ReadPictureFile(Resources::Find(part.source->path, kPictureExtensions), sw, sh, why);
        // One unreadable source fails the whole picture, with the reason already in why; a part
        // without a source is just left transparent.
        if (src.empty()) return {};
        for (int y = 0; y < part.height; ++y) {
            const int sy = part.y + y, dy = part.atY + y;
            if (sy < 0 || sy >= sh || dy < 0 || dy >= h) continue;
            for (int x = 0; x < part.width; ++x) {
                const int sx = part.x + x, dx = part.atX + x;
                // Parts are clipped against both pictures. In a picture 64 wide, a part 10 wide
                // placed at atX = 60 keeps its first 4 columns.
                if (sx < 0 || sx >= sw || dx < 0 || dx >= w) continue;
                // Copies colour and opacity without blending, so where parts overlap the later one
                // replaces the earlier, transparent pixels included.
                std::memcpy(&out[(size_t(dy) * w + dx) * 4], &src[(size_t(sy) * sw + sx) * 4], 4);
            }
        }
    }
    return out;
}

}  // namespace

std::vector<uint8_t> ReadPictureFile(const std::string& file, int& width, int& height,
                                     std::string& why) {
    // An empty name is how a failed lookup by Resources::Find arrives here.
    if (file.empty()) {
        why = "no such picture in " + Resources::Where();
        return {};
    }
    std::string bytes;
    try {
        std::optional<std::string> read = Resources::ReadFile(file);
        if (!read) {
            why = "no such picture in " + Resources::Where();
            return {};
        }
        bytes = std::move(*read);
    } catch (const std::exception& e) {
        why = e.what();
        return {};
    }
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the size is always width * height * 4;
    // channels only receives the file's own count.
    stbi_uc* pixels =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                              static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) {
        why = file + ": " + stbi_failure_reason();
        return {};
    }
    std::vector<uint8_t> out(pixels, pixels + size_t(width) * height * 4);
    stbi_image_free(pixels);
    return out;
}

// The caller owns the returned texture and must delete it. It is left bound to GL_TEXTURE_2D, so
// drawing code has to bind its own texture afterwards.
GlTexture WebTextures::Upload(const uint8_t* rgba, int width, int height, bool smooth) {
    GlTexture t;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Both filters must be set: the default for shrinking expects mipmaps, and without them the
    // texture would sample as black.
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // WebGL 1 draws pictures of any size only without repetition.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.width = width;
    t.height = height;
    return t;
}

GlTexture WebTextures::White() {
    // An id of 0 means not made yet, or deleted by Clear; either way it is made on the next call.
    if (!white_.id) {
        const uint8_t white[4] = {255, 255, 255, 255};
        white_ = Upload(white, 1, 1, false);
    }
    return white_;
}

GlTexture WebTextures::Placeholder() {
    if (placeholder_.id) return placeholder_;
    constexpr int kSide = 64, kCell = 8;
    std::vector<uint8_t> p(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Cells are 8 pixels wide, and the parity of column plus row sets the colour: pixel
            // (0, 0) is magenta, (8, 0) black, (8, 8) magenta again.
            const bool magenta = (x / kCell + y / kCell) % 2 == 0;
            uint8_t* px = &p[(y * kSide + x) * 4];
            px[0] = magenta ? 255 : 0;
            px[1] = 0;
            px[2] = magenta ? 255 : 0;
            px[3] = 255;
        }
    placeholder_ = Upload(p.data(), kSide, kSide, false);
    return placeholder_;
}

WebTextures::Picture& WebTextures::Load(const Sprite& sprite) {
    // Packed pictures are made at run time and may share a name: key them by the sprite itself.
    const std::string key =
        sprite.shape == Sprite::Shape::Packed
            ? sprite.path + "#packed@" + std::to_string(reinterpret_cast<uintptr_t>(&sprite))
            : sprite.path;
    // Broken entries are found here too, so a failed picture is neither read nor logged twice.
    if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
    // The entry exists before loading starts, so every failure below is remembered. The reference
    // stays valid when the map grows later, as unordered_map does not move its elements.
    Picture& p = pictures_[key];
    std::string why;
    if (sprite.shape == Sprite::Shape::Packed) {
        const std::vector<uint8_t> pixels = ComposePacked(sprite, why);
        if (!pixels.empty())
            p.texture =
                Upload(pixels.data(), std::max(sprite.width, 1), std::max(sprite.height, 1), true);
        else
            Log::Error("broken packed picture " + sprite.path, why);
        p.broken = pixels.empty();
        return p;
    }
    // A sprite marked missing was logged when it was loaded; say nothing more.
    if (sprite.missing) {
        p.broken = true;
        return p;
    }
    int w = 0, h = 0;
    const std::vector<uint8_t> pixels =
        ReadPictureFile(Resources::Find(sprite.path, kPictureExtensions), w, h, why);
    if (pixels.empty()) {
        Log::Error("broken picture " + sprite.path, why);
        p.broken = true;
        return p;
    }
    p.texture = Upload(pixels.data(), w, h, true);
    return p;
}

GlTexture WebTextures::Shape(Sprite::Shape shape, int width, int height) {
    // A side of 0 or less becomes 64, and one above kMaxShapeSide is cut to it: 800 x 0 gives a
    // mask of 512 x 64. The key uses these final sizes, so requests that end up alike share a
    // mask.
    const int w = std::clamp(width > 0 ? width : 64, 1, kMaxShapeSide);
    const int h = std::clamp(height > 0 ? height : 64, 1, kMaxShapeSide);
    const auto key = std::make_tuple(static_cast<int>(shape), w, h);
    if (auto it = shapes_.find(key); it != shapes_.end()) return it->second;
    // The mask is white throughout and only its opacity carries the shape. Distance is measured at
    // pixel centres, hence the added 0.5.
    std::vector<uint8_t> mask(size_t(w) * h * 4, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mask[(size_t(y) * w + x) * 4 + 3] = ShapeCoverage(ShapeDistance(
                shape, x + 0.5f, y + 0.5f, static_cast<float>(w), static_cast<float>(h)));
    return shapes_[key] = Upload(mask.data(), w, h, true);
}

GlTexture WebTextures::ForSprite(const Sprite& sprite) {
    switch (sprite.shape) {
        case Sprite::Shape::Rect:
            return {};
        case Sprite::Shape::Ellipse:
        case Sprite::Shape::RoundRect:
        case Sprite::Shape::Triangle:
            return Shape(sprite.shape, sprite.width, sprite.height);
        case Sprite::Shape::File:
        case Sprite::Shape::Packed:
            break;
    }
    Picture& p = Load(sprite);
    // The checker is not stored in the picture's entry, so one shared texture serves all broken
    // pictures.
    return p.broken ? Placeholder() : p.texture;
}

void WebTextures::Clear() {
    // Erasing a map entry does not delete its WebGL texture, so this runs on each one first.
    // Resetting to {} clears the id, which makes White and Placeholder build theirs again when
    // next asked.
    auto destroy = [](GlTexture& t) {
        if (t.id) glDeleteTextures(1, &t.id);
        t = {};
    };
    for (auto& [path, p] : pictures_)
        destroy(p.texture);
    // Broken pictures stay known, so that each is reported only once.
    std::erase_if(pictures_, [](const auto& entry) { return !entry.second.broken; });
    for (auto& [key, t] : shapes_)
        destroy(t);
    shapes_.clear();
    destroy(white_);
    destroy(placeholder_);
}

}  // namespace Platform
