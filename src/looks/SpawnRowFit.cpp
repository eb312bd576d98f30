/*
 * Enlarges the spawn row on small displays and keeps its spacing, bottom margin and name plates
 * consistent with the new size. OnUpdate counts the active buttons, gets a scale from ScaleFor and
 * applies it only when the scale or the count differs from last time.
 */
#include "looks/SpawnRowFit.h"

#include <algorithm>

#include "looks/Theme.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"

namespace Kolvar {

namespace {

// A display whose screen is shown under this many points tall is a phone's.
constexpr float kSmallDisplayPoints = 600;
// How far the buttons grow at most.
constexpr float kMostScale = 1.45f;

// Changes only the width; a missing object or component is skipped.
template <typename T>
void SetWidth(Platform::GameObject* o, float width) {
    if (!o) return;
    if (T* g = o->GetComponent<T>()) g->size.x = width;
}

}  // namespace

void SpawnRowFit::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(layout);
    visit(anchor);
}

// With the theme's default sizes, 8 buttons on a 2340-wide screen get a pitch of (2340 - 260) / 8
// = 260, and less the gap of 15 that is 245 / 200 = 1.225. Five buttons would reach about 2 and
// are held at 1.45. The negated comparison also turns away NaN.
float SpawnRowFit::ScaleFor(Platform::Vec2 screen, float pointsPerPixel, int count) {
    if (count <= 0 || !(pointsPerPixel > 0) || pointsPerPixel * screen.y >= kSmallDisplayPoints)
        return 1;
    const Theme& t = GetTheme();
    const float gap = t.sizes.spawnSpacing - t.sizes.spawnButton.x;
    const float pitch = (screen.x - 2 * t.sizes.safeSide) / static_cast<float>(count);
    return std::clamp((pitch - gap) / t.sizes.spawnButton.x, 1.0f, kMostScale);
}

void SpawnRowFit::OnUpdate() {
    const Platform::Engine* engine = gameObject()->scene()->engine();
    if (!engine || !layout) return;
    Platform::GameObject* row = gameObject();
    int count = 0;
    for (int i = 0; i < row->ChildCount(); ++i)
        if (row->GetChild(i)->activeSelf()) ++count;
    const float scale = ScaleFor(engine->ScreenSize(), engine->PointsPerPixel(), count);
    // The scale is at least 1 and shown_ starts at 0, so the first update with an engine and a
    // layout always applies.
    if (scale == shown_ && count == shownCount_) return;
    shown_ = scale;
    shownCount_ = count;
    const Theme& t = GetTheme();
    const bool grown = scale > 1;
    // Only the button's growth is added, so the gap stays the same: 215 + 0.225 * 200 = 260 at
    // scale 1.225.
    layout->spec.pitch = t.sizes.spawnSpacing + (scale - 1) * t.sizes.spawnButton.x;
    if (anchor) anchor->spec.margin.y = bottomGap + scale * t.sizes.spawnButton.y / 2;
    // Grown, a name's plate is as wide as the face and its text nearly so.
    const float plate = grown ? t.sizes.spawnFace.x : t.sizes.spawnPlate.x;
    const float caption = plate - (grown ? 1.2f : 2) * t.sizes.captionPadding;
    // Inactive buttons are resized too, so one that replaces another without changing the count
    // already fits.
    for (int i = 0; i < row->ChildCount(); ++i) {
        Platform::GameObject* button = row->GetChild(i);
        button->SetLocalScale({scale, scale, 1});
        Platform::GameObject* plateObject = button->FindChild("Plate");
        SetWidth<Platform::Image>(plateObject, plate);
        SetWidth<Platform::Text>(plateObject ? plateObject->FindChild("Caption") : nullptr,
                                 caption);
    }
}

}  // namespace Kolvar
