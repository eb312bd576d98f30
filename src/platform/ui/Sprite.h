#pragma once
// Sprite: a picture by resource path with its native size in pixels. Backends that draw keep
// the pixels themselves, keyed by the path; a sprite that could not be loaded is `missing`
// and is drawn as a visible placeholder.

#include <memory>
#include <string>

#include "platform/ui/Color.h"

namespace Platform {

struct Sprite {
    std::string path;  // resource path without extension ("sprites/units/knight")
    int width = 0;     // native size in pixels
    int height = 0;
    bool missing = false;
    // A picture made in code instead of a file: a solid shape of this colour.
    enum class Shape { File, Rect, Ellipse, RoundRect, Triangle } shape = Shape::File;
    Color tint;
};

using SpriteRef = std::shared_ptr<const Sprite>;

// Makes a picture drawn in code: a shape of a colour at a native size.
SpriteRef MakeShapeSprite(std::string name, Sprite::Shape shape, Color color, int width,
                          int height);

}  // namespace Platform
