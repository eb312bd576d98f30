/*
 * Fit computes the scale and bars that ToReference and ToWindow share to convert points in
 * opposite directions, flipping y.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>

namespace Platform {

Letterbox Letterbox::Fit(float width, float height) {
    Letterbox box;
    if (width <= 0 || height <= 0) return box;  // a window with no area: keep a usable mapping
    // The smaller ratio lets both sides fit: 1920 x 1200 gives scale 1 and y = 60.
    box.scale = std::min(width / kReferenceWidth, height / kReferenceHeight);
    box.x = (width - box.Width()) * 0.5f;
    box.y = (height - box.Height()) * 0.5f;
    return box;
}

Vec2 Letterbox::ToReference(Vec2 window) const {
    return {(window.x - x) / scale, kReferenceHeight - (window.y - y) / scale};
}

Vec2 Letterbox::ToWindow(Vec2 reference) const {
    return {x + reference.x * scale, y + (kReferenceHeight - reference.y) * scale};
}

bool Letterbox::OnScreen(Vec2 p) {
    return p.x >= 0 && p.x <= kReferenceWidth && p.y >= 0 && p.y <= kReferenceHeight;
}

Vec2 Letterbox::ClampToScreen(Vec2 p) {
    // Each axis is clamped alone, so (-50, 500) becomes (0, 500).
    return {std::clamp(p.x, 0.0f, kReferenceWidth), std::clamp(p.y, 0.0f, kReferenceHeight)};
}

}  // namespace Platform
