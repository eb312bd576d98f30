#pragma once
// ObjectSlot: one slot of the palette. It shows one palette entry's picture; the editor gives
// the slots of units their click action, which adds that unit to the wave on screen.

#include "editor/ObjectData.h"
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "ui/EasyButton.h"

namespace WorldEditor {

class ObjectSlot : public Platform::ComponentBase<ObjectSlot> {
  public:
    ObjectDataRef objectData;              // the palette asset
    int type = 0;                          // kind of the slot's entry (0 or 1)
    int id = 0;                            // id of the slot's entry
    Kolvar::EasyButton* button = nullptr;  // the slot's button
    Platform::Image* image = nullptr;      // shows the entry's picture

    // Shows entry i (zero-based) of arrUnit when type is not 0, else of arrObject. Throws
    // std::out_of_range for an index outside the array.
    void Set(int type, int i);

    void VisitReferences(Platform::ReferenceVisitor& visit) override {
        visit(button);
        visit(image);
    }
};

}  // namespace WorldEditor
