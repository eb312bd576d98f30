#pragma once
// BoxSelect: on the empty field under the cards. Dragging over it draws a box and selects the
// cards whose centres lie inside it (with Shift or Ctrl held, adds them to the selection); a tap
// on it lets the selection go.

#include "editor/EditorSelection.h"
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"

namespace WorldEditor {

class BoxSelect : public Platform::ComponentBase<BoxSelect> {
  public:
    EditorSelection* selection = nullptr;  // set with the screen
    Platform::Image* box = nullptr;        // the box drawn while dragging (hidden otherwise)

    unsigned PointerEvents() const override {
        return Platform::kPointerClick | Platform::kPointerBeginDrag | Platform::kPointerDrag |
               Platform::kPointerEndDrag;
    }
    void OnPointerClick(const Platform::PointerEvent& e) override;
    void OnBeginDrag(const Platform::PointerEvent& e) override;
    void OnDrag(const Platform::PointerEvent& e) override;
    void OnEndDrag(const Platform::PointerEvent& e) override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    // The pointer's point in the field's coordinates.
    Platform::Vec2 FieldPoint(Platform::Vec2 screen) const;
    Platform::Vec2 from_;
    int modifiers_ = 0;
};

}  // namespace WorldEditor
