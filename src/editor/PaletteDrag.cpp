#include "editor/PaletteDrag.h"

#include "editor/EditorPlacement.h"
#include "editor/ObjectSlot.h"

namespace WorldEditor {

void PaletteDrag::OnBeginDrag(const Platform::PointerEvent& e) {
    const ObjectSlot* slot = GetComponent<ObjectSlot>();
    if (!slot || !world) return;
    dragged_ = world->AddEntry(slot->id, slot->type, Place(e.position));
    if (selection) selection->Select(dragged_);
}

void PaletteDrag::OnDrag(const Platform::PointerEvent& e) {
    if (!dragged_) return;
    const Platform::Vec2 at = Place(e.position);
    dragged_->gameObject()->SetPosition({at.x, at.y, 0});
}

void PaletteDrag::OnEndDrag(const Platform::PointerEvent& e) {
    if (!dragged_) return;
    OnDrag(e);
    dragged_ = nullptr;
    world->Commit("adding a unit");
}

Platform::Vec2 PaletteDrag::Place(Platform::Vec2 screen) const {
    const Platform::Vec2 p{screen.x - 960, screen.y - 540};
    return world->fieldBounds ? KeepInside(p, *world->fieldBounds) : p;
}

}  // namespace WorldEditor
