/*
 * Works out the button height of the editor's top bar at the start and on every update, and lays
 * the bar out again only when it differs from shown_. The desktop sizes are kept from the first
 * run and each layout starts from them, so repeated resizing does not add up.
 */
#include "app/EditorBar.h"

#include <algorithm>

#include "editor/WorldEditor.h"
#include "looks/Theme.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"

namespace Kolvar {

void EditorBarFit::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(items);
    visit(others);
    visit(back);
    visit(below);
    visit(world);
}

// The negated test also turns away a NaN scale, so the division is reached only with a positive
// one. If touchPoints were 48, 0.5 points per pixel would give 96, while 0.25 would ask for 192
// and be held at 140.
float EditorBarFit::ButtonHeightFor(Platform::Vec2 screen, float pointsPerPixel) {
    const float aspect = screen.x / screen.y;
    const bool phone = aspect > 2.0f || aspect < 1.5f;
    if (!phone || !(pointsPerPixel > 0)) return kButtonHeight;
    return std::clamp(GetTheme().sizes.touchPoints / pointsPerPixel, kButtonHeight,
                      kMostButtonHeight);
}

void EditorBarFit::Fit() {
    const Platform::Engine* engine = gameObject()->scene()->engine();
    if (!engine) return;
    const float height = ButtonHeightFor(engine->ScreenSize(), engine->PointsPerPixel());
    if (height == shown_) return;
    // A height is at least 64, so 0 can only mean that nothing was laid out yet. The originals
    // have to be read before LayOut overwrites them.
    if (shown_ == 0) {
        if (world && world->fieldBounds) baseTop_ = world->fieldBounds->top;
        for (EasyButton* b : others)
            otherWidths_.push_back(b && b->img ? b->img->size.x : 0);
    }
    shown_ = height;
    LayOut(height);
}

void EditorBarFit::LayOut(float height) {
    const float grow = height - kButtonHeight;
    auto size = [height](EasyButton* b, float width) {
        if (b && b->img) b->img->size = {std::max(width, height), height};
    };
    // Positions are centres while x is a left edge: with left -945 and gap 10, two items 130 wide
    // land at -880 and -740.
    float x = left;
    for (size_t i = 0; i < items.size(); ++i) {
        Platform::GameObject* item = items[i];
        x += i < gapsBefore.size() ? gapsBefore[i] : 0;
        float width = i < widths.size() ? widths[i] : 0;
        if (auto* button = item->GetComponent<EasyButton>()) {
            size(button, width);
            width = std::max(width, height);
        }
        const Platform::Vec3 at = item->LocalPosition();
        item->SetLocalPosition({x + width / 2, at.y, at.z});
        x += width + gap;
    }
    // The others keep their distance from the screen's edge as they grow.
    for (size_t i = 0; i < others.size() && i < otherWidths_.size(); ++i) {
        size(others[i], otherWidths_[i]);
        if (auto* anchor = others[i]->GetComponent<Platform::Anchor>())
            anchor->spec.margin.x = -left - 960 + std::max(otherWidths_[i], height) / 2;
    }
    // The bar holds its buttons with the desktop bar's margin; what is under it moves down.
    if (back) back->size.y = kBarHeight + grow;
    // Half the height keeps the bar's top on the screen's edge: buttons of 96 make the bar 132
    // high and its margin 66.
    if (auto* anchor = gameObject()->GetComponent<Platform::Anchor>())
        anchor->spec.margin.y = (kBarHeight + grow) / 2;
    if (below)
        if (auto* anchor = below->GetComponent<Platform::Anchor>())
            anchor->spec.margin.y = kBarHeight + 30 + grow;
    if (world && world->fieldBounds) world->fieldBounds->top = baseTop_ - grow;
}

}  // namespace Kolvar
