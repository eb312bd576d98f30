#pragma once
// EditorPlacement: where cards go on the editor's field. A card added from the palette takes a
// free spot near the middle instead of lying on another; a dragged card stays inside the field
// and, with the grid on, lands on a grid point.

#include <vector>

#include "platform/engine/Vec3.h"

namespace Platform {
class Component;
}

namespace WorldEditor {

// A pointer's screen position (reference pixels from the bottom left) as a point of the field,
// whose origin is the screen's centre, for the screen `on` is shown on.
Platform::Vec2 FieldPointOf(const Platform::Component& on, Platform::Vec2 screen);

// A rectangle of the field: its centre's limits for a card's position (the card's own extent
// already taken off the field's edges).
struct FieldBounds {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// The card position nearest `wanted` inside the bounds.
Platform::Vec2 KeepInside(Platform::Vec2 wanted, const FieldBounds& bounds);

// The nearest point of a grid of this spacing (through the origin); spacing <= 0: no grid.
Platform::Vec2 SnapToGrid(Platform::Vec2 p, float spacing);

// A spot inside the bounds, as near `near` as found, where a card of this size lies on none
// of the cards at `taken`; searched outwards ring by ring on steps of the card's size. When
// the field has no free spot left, `near` kept inside the bounds.
Platform::Vec2 FreeSpot(const std::vector<Platform::Vec2>& taken, Platform::Vec2 near,
                        Platform::Vec2 cardSize, const FieldBounds& bounds);

}  // namespace WorldEditor
