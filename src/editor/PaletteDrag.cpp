/*
 * Turns a drag that starts on a palette slot into a new card that follows the pointer. The card
 * joins the wave as soon as the drag begins and stays in dragged_ until it ends, when it is either
 * committed or hidden again. The later events do nothing while dragged_ is null.
 */
#include "editor/PaletteDrag.h"

#include <cmath>
#include <utility>

#include "editor/EditorPlacement.h"
#include "editor/ObjectSlot.h"
#include "platform/engine/GameObject.h"
#include "util/NumberFormat.h"

namespace WorldEditor {

// The card's time is the wave's start rounded up to a tenth: 61.84 gives 61.9. For a start of 0 it
// keeps the 0 that AddEntry sets.
void PaletteDrag::OnBeginDrag(const Platform::PointerEvent& e) {
    const ObjectSlot* slot = GetComponent<ObjectSlot>();
    if (!slot || !world) return;
    dragged_ = world->AddEntry(slot->id, slot->type, Place(e.position));
    if (selection) selection->Select(dragged_);
    // Not before the wave starts on the battle's clock, where it would appear at once.
    if (const float start = world->WaveStartOnScreen(); start > 0 && dragged_->ebTimeAppear)
        dragged_->ebTimeAppear->SetText(
            Kolvar::NumberFormat::FloatGeneral(std::ceil(start * 10) / 10));
}

void PaletteDrag::OnDrag(const Platform::PointerEvent& e) {
    if (!dragged_) return;
    const Platform::Vec2 at = Place(e.position);
    dragged_->gameObject()->SetPosition({at.x, at.y, 0});
}

void PaletteDrag::OnEndDrag(const Platform::PointerEvent& e) {
    if (!dragged_) return;
    ObjectPrefab* dropped = std::exchange(dragged_, nullptr);
    // Tests the raw pointer point, because Place could pull a point on a cover back into the
    // field.
    if (OverCover(FieldPointOf(*this, e.position))) {
        dropped->OnClickX();
        if (selection) selection->Select(nullptr);
        return;
    }
    const Platform::Vec2 at = Place(e.position);
    dropped->gameObject()->SetPosition({at.x, at.y, 0});
    world->Commit("adding a unit");
}

Platform::Vec2 PaletteDrag::Place(Platform::Vec2 screen) const {
    const Platform::Vec2 p = FieldPointOf(*this, screen);
    return world->fieldBounds ? KeepInside(p, *world->fieldBounds) : p;
}

bool PaletteDrag::OverCover(Platform::Vec2 p) const {
    for (const Platform::Image* cover : covers) {
        // A cover hidden itself or through a parent blocks nothing.
        if (!cover->gameObject()->ActiveInHierarchy()) continue;
        const Platform::Rect r = cover->WorldRect();
        if (p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h) return true;
    }
    return false;
}

}  // namespace WorldEditor
