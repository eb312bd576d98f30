#pragma once
// Sprite: a picture by resource path with its native size in pixels. Backends that draw keep
// the pixels themselves, keyed by the path; a sprite that could not be loaded is `missing`
// and is drawn as a visible placeholder.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Color.h"

namespace Platform {

struct Sprite;

// One region of a packed picture: the rectangle (x, y, width, height) of source, in pixels from
// its top-left corner, is copied unscaled to (atX, atY) of the packed picture.
struct SpritePart {
    std::shared_ptr<const Sprite> source;
    int x = 0, y = 0, width = 0, height = 0;
    int atX = 0, atY = 0;
};

struct Sprite {
    std::string path;  // resource path without extension ("sprites/units/knight")
    int width = 0;     // native size in pixels
    int height = 0;
    bool missing = false;
    // A picture made in code instead of a file: a solid shape of this colour.
    // Packed: a 32-bit RGBA picture without mipmaps made of regions of other pictures (parts).
    enum class Shape { File, Rect, Ellipse, RoundRect, Triangle, Packed } shape = Shape::File;
    Color tint;
    std::vector<SpritePart> parts;  // Packed: the regions it is made of; transparent elsewhere
};

using SpriteRef = std::shared_ptr<const Sprite>;

// Makes a picture drawn in code: a shape of a colour at a native size.
SpriteRef MakeShapeSprite(std::string name, Sprite::Shape shape, Color color, int width,
                          int height);

}  // namespace Platform
