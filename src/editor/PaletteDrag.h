#pragma once
// PaletteDrag: on a palette slot, dragging it out adds its unit where it is dropped (kept where
// a card may stand on the field) and selects it; the drop is one step of the history ("adding a
// unit").

#include "editor/EditorSelection.h"
#include "editor/ObjectPrefab.h"
#include "editor/WorldEditor.h"
#include "platform/engine/Component.h"

namespace WorldEditor {

class PaletteDrag : public Platform::ComponentBase<PaletteDrag> {
  public:
    WorldEditor* world = nullptr;
    EditorSelection* selection = nullptr;

    unsigned PointerEvents() const override {
        return Platform::kPointerBeginDrag | Platform::kPointerDrag | Platform::kPointerEndDrag;
    }
    void OnBeginDrag(const Platform::PointerEvent& e) override;
    void OnDrag(const Platform::PointerEvent& e) override;
    void OnEndDrag(const Platform::PointerEvent& e) override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override {
        visit(selection);
        visit(dragged_);
    }

  private:
    // The pointer's field point, kept where a card may stand.
    Platform::Vec2 Place(Platform::Vec2 screen) const;
    ObjectPrefab* dragged_ = nullptr;
};

}  // namespace WorldEditor
