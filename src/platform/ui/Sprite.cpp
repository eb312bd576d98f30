/*
 * Builds sprites for pictures made in code; missing stays false and parts stays empty.
 */
#include "platform/ui/Sprite.h"

namespace Platform {

SpriteRef MakeShapeSprite(std::string name, Sprite::Shape shape, Color color, int width,
                          int height) {
    auto s = std::make_shared<Sprite>();
    s->path = std::move(name);
    s->shape = shape;
    s->tint = color;
    s->width = width;
    s->height = height;
    return s;
}

}  // namespace Platform
