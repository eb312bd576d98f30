/*
 * Builds an element's rectangle from its object's position, world scale and pivot, and tests
 * points against it.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace Platform {

bool Rect::Contains(Vec2 p) const {
    // A negative scale gives a negative width: x 10 and w -4 span 6 to 10, edges included.
    const float x0 = std::min(x, x + w), x1 = std::max(x, x + w);
    const float y0 = std::min(y, y + h), y1 = std::max(y, y + h);
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

Rect Graphic::WorldRect() const {
    const Vec3 pos = gameObject()->Position();
    const Vec3 scale = gameObject()->WorldScale();
    const float w = size.x * scale.x, h = size.y * scale.y;
    return {pos.x - pivot.x * w, pos.y - pivot.y * h, w, h};
}

bool Graphic::HitTest(Vec2 point) const {
    return raycastTarget && WorldRect().Contains(point);
}

}  // namespace Platform
