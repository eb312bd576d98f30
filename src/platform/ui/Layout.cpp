/*
 * Places interface objects by writing local positions and leaving z as it was. The row and the
 * grid each walk the children twice: a first pass counts the shown ones, and for a row by widths
 * adds up their widths, so that the second pass knows where a centred line begins. The anchor
 * works from the screen's size instead, one axis at a time, and may also change its Graphic's
 * size. Positions are worked out afresh on each call, so repeated calls do not add up.
 */
#include "platform/ui/Layout.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace Platform {

namespace {

// A child without a Graphic counts as zero wide, yet still takes its gap in a row.
float WidthOf(const GameObject& o) {
    const Graphic* g = o.GetComponent<Graphic>();
    return g ? g->size.x : 0;
}

}  // namespace

// ---- The row ----------------------------------------------------------------------------------

void LayRow(GameObject& row, const RowSpec& spec) {
    float total = 0;
    int shown = 0;
    for (int i = 0; i < row.ChildCount(); ++i) {
        const GameObject* child = row.GetChild(i);
        if (!child->activeSelf()) continue;
        total += spec.pitch > 0 ? 0 : WidthOf(*child);
        ++shown;
    }
    if (shown == 0) return;
    const float span = spec.pitch > 0 ? spec.pitch * static_cast<float>(shown - 1)
                                      : total + spec.gap * static_cast<float>(shown - 1);
    // With widths 100 and 50 and gap 10, span is 160 and x starts at -80: the centres come to -30
    // and 55. With pitch 100 and three children, span is 200 and the centres are -100, 0 and 100.
    float x = -span / 2;  // the centre of the first (fixed pitch) or its left edge
    for (int i = 0; i < row.ChildCount(); ++i) {
        GameObject* child = row.GetChild(i);
        if (!child->activeSelf()) continue;
        const Vec3 at = child->LocalPosition();
        if (spec.pitch > 0) {
            child->SetLocalPosition({x, 0, at.z});
            x += spec.pitch;
        } else {
            const float w = WidthOf(*child);
            child->SetLocalPosition({x + w / 2, 0, at.z});
            x += w + spec.gap;
        }
    }
}

void RowLayout::OnUpdate() {
    LayRow(*gameObject(), spec);
}

void RowLayout::OnLateUpdate() {
    LayRow(*gameObject(), spec);
}

// ---- The grid ---------------------------------------------------------------------------------

void LayGrid(GameObject& grid, const GridSpec& spec) {
    // At least 1, since n is divided by it below.
    const int perRow = std::max(1, spec.perRow);
    int shown = 0;
    for (int i = 0; i < grid.ChildCount(); ++i)
        shown += grid.GetChild(i)->activeSelf() ? 1 : 0;
    int n = 0;
    for (int i = 0; i < grid.ChildCount(); ++i) {
        GameObject* child = grid.GetChild(i);
        if (!child->activeSelf()) continue;
        const int row = n / perRow;
        // The last row may be short and is centred by its own count: 5 shown at 3 per row leave 2
        // in row 1, which at spacing 100 stand at -50 and 50.
        const int inRow = std::min(perRow, shown - row * perRow);
        const float x =
            spec.spacing.x * (static_cast<float>(n % perRow) - static_cast<float>(inRow - 1) / 2);
        child->SetLocalPosition(
            {x, -spec.spacing.y * static_cast<float>(row), child->LocalPosition().z});
        ++n;
    }
}

void GridLayout::OnUpdate() {
    LayGrid(*gameObject(), spec);
}

void GridLayout::OnLateUpdate() {
    LayGrid(*gameObject(), spec);
}

// ---- The anchor -------------------------------------------------------------------------------

namespace {

// One axis: the position and length on a screen of extent, for an object of length size.
void PlaceAxis(Edge edge, float extent, float margin, float size, float& position, float& length) {
    // On an extent of 1920 with margin 20 and size 100, Low gives -960 + 20 + 50 = -890 and High
    // gives 890; Stretch gives length 1880, or 0 once the margins use up the extent.
    length = size;
    switch (edge) {
        case Edge::Low:
            position = -extent / 2 + margin + size / 2;
            break;
        case Edge::High:
            position = extent / 2 - margin - size / 2;
            break;
        case Edge::Centre:
            position = margin;
            break;
        case Edge::Stretch:
            position = 0;
            length = std::max(0.f, extent - 2 * margin);
            break;
    }
}

}  // namespace

Placement PlaceAnchored(const AnchorSpec& spec, ScreenRect screen, Vec2 size) {
    Placement p;
    PlaceAxis(spec.horizontal, screen.width, spec.margin.x, size.x, p.position.x, p.size.x);
    PlaceAxis(spec.vertical, screen.height, spec.margin.y, size.y, p.position.y, p.size.y);
    return p;
}

// Without a Graphic the size is 0 x 0, so the object's own position keeps the margin. Otherwise
// the size is written back: unchanged on an axis that does not stretch, replaced on one that does.
void Anchor::Apply() {
    Graphic* g = gameObject()->GetComponent<Graphic>();
    ScreenRect on = screen;
    // One side of zero or less is enough to drop the whole rectangle for the engine's.
    if (on.width <= 0 || on.height <= 0) {
        const Engine* engine = Engine::Current();
        const Vec2 size = engine ? engine->ScreenSize() : Vec2{1920, 1080};
        on = {size.x, size.y};
    }
    const Placement p = PlaceAnchored(spec, on, g ? g->size : Vec2{0, 0});
    gameObject()->SetLocalPosition({p.position.x, p.position.y, gameObject()->LocalPosition().z});
    if (g) g->size = p.size;
}

}  // namespace Platform
