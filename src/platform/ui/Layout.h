#pragma once
// Layouts of interface objects: a row and a grid that place the shown children of their object,
// centred on it, and an anchor that holds an object to the screen's edges. Each component lays
// out every frame (before and after the frame's updates, so that children shown or hidden in
// either are placed before they are drawn or tapped); the placing itself is a plain function
// of the children, for tests and for screens that lay out once. Nothing here allocates.
//
// Sections: the row, the grid, the anchor.

#include "platform/engine/Component.h"
#include "platform/engine/Vec3.h"
#include "platform/ui/Graphic.h"

namespace Platform {

class GameObject;

// ---- The row ----------------------------------------------------------------------------------

// The shown children of an object side by side along x, the row centred on the object: at a
// fixed pitch between centres, or (pitch 0) each as wide as its Graphic with gap between.
struct RowSpec {
    float pitch = 0;  // distance between centres; 0: each child's width plus gap
    float gap = 0;    // between the edges of neighbours (pitch 0)
};
void LayRow(GameObject& row, const RowSpec& spec);

class RowLayout : public ComponentBase<RowLayout> {
  public:
    RowSpec spec;
    void OnUpdate() override;
    void OnLateUpdate() override;
};

// ---- The grid ---------------------------------------------------------------------------------

// The shown children of an object in rows of perRow, each row centred on the object, the first
// row at its height and the next ones below it.
struct GridSpec {
    Vec2 spacing{100, 100};  // between the centres of neighbours
    int perRow = 1;
};
void LayGrid(GameObject& grid, const GridSpec& spec);

class GridLayout : public ComponentBase<GridLayout> {
  public:
    GridSpec spec;
    void OnUpdate() override;
    void OnLateUpdate() override;
};

// ---- The anchor -------------------------------------------------------------------------------

// Where an object stands along one axis of the screen: a margin in from the low edge (left,
// bottom), from the high edge (right, top), off the centre, or centred and stretched across
// the screen less a margin at both ends (the object's Graphic takes that length).
enum class Edge { Low, Centre, High, Stretch };

struct AnchorSpec {
    Edge horizontal = Edge::Centre;
    Edge vertical = Edge::Centre;
    Vec2 margin{0, 0};  // in from the edge (Low, High, Stretch) or off the centre (Centre)
};

// The screen as the interface sees it: a rectangle centred on the origin.
struct ScreenRect {
    float width = 0, height = 0;
};

// The position (and, for a stretched axis, the length) an object anchored by spec takes on a
// screen; size is the object's size, kept on an axis that does not stretch.
struct Placement {
    Vec2 position;
    Vec2 size;
};
Placement PlaceAnchored(const AnchorSpec& spec, ScreenRect screen, Vec2 size);

// Holds its object (under the canvas, not moved by a parent) to the screen's edges every frame,
// so it follows the screen's shape (Engine::ScreenSize) when the window changes.
class Anchor : public ComponentBase<Anchor> {
  public:
    AnchorSpec spec;
    ScreenRect screen{0, 0};  // the screen to anchor to; 0 x 0: the engine's, as it is now
    void OnUpdate() override { Apply(); }
    void OnLateUpdate() override { Apply(); }
    void Apply();
};

}  // namespace Platform
