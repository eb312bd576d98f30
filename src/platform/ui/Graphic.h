#pragma once
// Graphic: the base of interface and world elements that have a rectangle: size, pivot,
// colour and whether they take pointer events. The rectangle is size x size scaled by the
// object's world scale, placed so that the pivot lies on the object's position.

#include "platform/engine/Component.h"
#include "platform/ui/Color.h"

namespace Platform {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // lower-left corner and size (w, h may be negative)
    bool Contains(Vec2 p) const;
};

class Graphic : public Component {
  public:
    Color color;
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    bool raycastTarget = true;

    // The element's rectangle in its space (world units, or reference pixels for the interface).
    Rect WorldRect() const;
    bool HitTest(Vec2 point) const override;
};

// A world object's hit rectangle, for pointer events on things that are not interface.
class HitRect : public ComponentBase<HitRect, Graphic> {};

}  // namespace Platform
