/*
 * Works out positions on the editor's field, measured from its centre: it turns screen points into
 * field points, clamps and snaps them, and looks for a spot where a new card covers no other.
 * FreeSpot builds on the rest, starting at the KeepInside result and testing candidates with
 * Inside and Free. Nothing is stored between calls.
 */
#include "editor/EditorPlacement.h"

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <algorithm>
#include <cmath>

namespace WorldEditor {

Platform::Vec2 FieldPointOf(const Platform::Component& on, Platform::Vec2 screen) {
    const Platform::Engine* engine = on.gameObject()->scene()->engine();
    const Platform::Vec2 size = engine ? engine->ScreenSize() : Platform::Vec2{1920, 1080};
    return {screen.x - size.x / 2, screen.y - size.y / 2};
}

using Platform::Vec2;

Vec2 KeepInside(Vec2 wanted, const FieldBounds& b) {
    // The upper limit is raised to the lower one when the bounds are reversed, since std::clamp
    // needs them in order; the point then lands on left or bottom.
    return {std::clamp(wanted.x, b.left, std::max(b.left, b.right)),
            std::clamp(wanted.y, b.bottom, std::max(b.bottom, b.top))};
}

Vec2 SnapToGrid(Vec2 p, float spacing) {
    if (spacing <= 0) return p;
    return {std::round(p.x / spacing) * spacing, std::round(p.y / spacing) * spacing};
}

namespace {

bool Free(Vec2 spot, const std::vector<Vec2>& taken, Vec2 size) {
    return std::none_of(taken.begin(), taken.end(), [&](Vec2 t) {
        // Positions are card centres, so cards exactly one size apart only touch and count as
        // free.
        return std::abs(t.x - spot.x) < size.x && std::abs(t.y - spot.y) < size.y;
    });
}

bool Inside(Vec2 p, const FieldBounds& b) {
    return p.x >= b.left && p.x <= b.right && p.y >= b.bottom && p.y <= b.top;
}

}  // namespace

Vec2 FreeSpot(const std::vector<Vec2>& taken, Vec2 near, Vec2 cardSize, const FieldBounds& b) {
    const Vec2 start = KeepInside(near, b);
    const Vec2 step{cardSize.x + 10, cardSize.y + 10};
    // Enough rings to cross the field from any start: 1000 wide with a step of 110 gives 10.
    const int rings = static_cast<int>(
        std::ceil(std::max((b.right - b.left) / step.x, (b.top - b.bottom) / step.y)));
    for (int ring = 0; ring <= rings; ++ring) {
        // The ring's spots nearest first: rows nearer the middle before the outer ones.
        Vec2 best{};
        float bestDistance = -1;
        for (int j = -ring; j <= ring; ++j)
            for (int i = -ring; i <= ring; ++i) {
                // Inner cells were already tried as smaller rings.
                if (std::max(std::abs(i), std::abs(j)) != ring) continue;
                const Vec2 spot{start.x + i * step.x, start.y + j * step.y};
                if (!Inside(spot, b) || !Free(spot, taken, cardSize)) continue;
                const float d = std::hypot(spot.x - start.x, spot.y - start.y);
                if (bestDistance < 0 || d < bestDistance) {
                    best = spot;
                    bestDistance = d;
                }
            }
        if (bestDistance >= 0) return best;
    }
    return start;
}

}  // namespace WorldEditor
