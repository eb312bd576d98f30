#pragma once
// PaletteDrag: on a palette slot, dragging it out adds its unit where it is dropped (kept where
// a card may stand on the field, timed not before its wave starts on the battle's clock) and
// selects it; the drop is one step of the history ("adding a unit"). A drop on a bar or a panel
// (the covers) is no drop on the field: the unit is not added and nothing is recorded.

#include <vector>

#include "editor/EditorSelection.h"
#include "editor/ObjectPrefab.h"
#include "editor/WorldEditor.h"
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"

namespace WorldEditor {

class PaletteDrag : public Platform::ComponentBase<PaletteDrag> {
  public:
    WorldEditor* world = nullptr;
    EditorSelection* selection = nullptr;
    std::vector<Platform::Image*> covers;  // what is not the field: a drop there adds nothing

    unsigned PointerEvents() const override {
        return Platform::kPointerBeginDrag | Platform::kPointerDrag | Platform::kPointerEndDrag;
    }
    void OnBeginDrag(const Platform::PointerEvent& e) override;
    void OnDrag(const Platform::PointerEvent& e) override;
    void OnEndDrag(const Platform::PointerEvent& e) override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override {
        visit(selection);
        visit(dragged_);
        visit(covers);
    }

  private:
    // The pointer's field point, kept where a card may stand.
    Platform::Vec2 Place(Platform::Vec2 screen) const;
    // True when a field point lies on one of the covers shown.
    bool OverCover(Platform::Vec2 p) const;
    ObjectPrefab* dragged_ = nullptr;
};

}  // namespace WorldEditor
