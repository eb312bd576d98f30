/*
 * Maps points between window and reference pixels, with the scale and corner that Fit works out.
 */
#include "platform/backend/Letterbox.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace Platform {

Letterbox Letterbox::Fit(float width, float height) {
    Letterbox box;
    if (width <= 0 || height <= 0) return box;  // a window with no area: keep a usable mapping
    const Vec2 screen = Canvas::ScreenSizeFor(width, height);
    box.width = screen.x;
    box.height = screen.y;
    // The smaller ratio keeps the whole screen inside the window should the two differ; the
    // offsets below centre it.
    box.scale = std::min(width / screen.x, height / screen.y);
    box.x = (width - box.Width()) * 0.5f;
    box.y = (height - box.Height()) * 0.5f;
    return box;
}

Vec2 Letterbox::ToReference(Vec2 window) const {
    // Subtracting from height flips y: in the default box, window y 0 becomes 1080 and 1080
    // becomes 0.
    return {(window.x - x) / scale, height - (window.y - y) / scale};
}

Vec2 Letterbox::ToWindow(Vec2 reference) const {
    return {x + reference.x * scale, y + (height - reference.y) * scale};
}

bool Letterbox::OnScreen(Vec2 p) const {
    return p.x >= 0 && p.x <= width && p.y >= 0 && p.y <= height;
}

Vec2 Letterbox::ClampToScreen(Vec2 p) const {
    return {std::clamp(p.x, 0.0f, width), std::clamp(p.y, 0.0f, height)};
}

}  // namespace Platform
