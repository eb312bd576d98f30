#pragma once
// BtnSpawn: a spawn button that sends one allied unit of its kind into the field. It imposes no
// cost, cooldown or limit of its own.
//
// A tap sends the unit at a row the battle draws. A drag from the button onto the lane sends it
// at the row where the finger lets go: while the finger moves the button tells which row that
// would be (DragRow, for the ghost the screen shows); let go on the lane it calls actDrop with
// that row. Let go on the button itself the drag counts as a tap (a finger that wobbled), let go
// anywhere else it sends nothing.

#include <functional>
#include <optional>

#include "platform/engine/Component.h"
#include "ui/EasyButton.h"

namespace Kolvar {

class BtnSpawn : public Platform::ComponentBase<BtnSpawn> {
  public:
    EasyButton* btnSpawn = nullptr;  // the button that is tapped
    int id = 0;                      // the unit kind it spawns
    std::function<void(int)> act;    // what a tap does (the battle's OnClickSpawn); may be empty
    // What a drop on the lane does (the battle's OnDropSpawn, with the row); may be empty.
    std::function<void(int, float)> actDrop;
    // Set with the screen: the lane's row under a screen point (reference pixels, origin
    // bottom-left), or nothing where the point is off the lane. Without it nothing is dropped.
    std::function<std::optional<float>(Platform::Vec2)> rowAt;

    // Stores the kind and the callbacks.
    void Init(int id, std::function<void(int)> act, std::function<void(int, float)> actDrop = {});
    // Registers OnClickSpawn as the button's tap action.
    void OnStart() override;
    // Calls act with id; nothing without act.
    void OnClickSpawn();
    // Calls actDrop with id and row; nothing without actDrop.
    void OnDropSpawn(float row);

    // While a drag is on: the row a drop at the finger would send to (nothing off the lane).
    bool Dragging() const { return dragging_; }
    std::optional<float> DragRow() const { return dragging_ ? dragRow_ : std::nullopt; }
    Platform::Vec2 DragPoint() const { return dragPoint_; }

    unsigned PointerEvents() const override {
        return Platform::kPointerBeginDrag | Platform::kPointerDrag | Platform::kPointerEndDrag;
    }
    void OnBeginDrag(const Platform::PointerEvent& e) override;
    void OnDrag(const Platform::PointerEvent& e) override;
    void OnEndDrag(const Platform::PointerEvent& e) override;
    // A button switched off mid-drag forgets the drag.
    void OnDisable() override { dragging_ = false; }

    void VisitReferences(Platform::ReferenceVisitor& visit) override { visit(btnSpawn); }

  private:
    // True when the screen point lies on the button's own picture.
    bool OverButton(Platform::Vec2 screenPoint) const;
    bool dragging_ = false;
    std::optional<float> dragRow_;
    Platform::Vec2 dragPoint_;
};

}  // namespace Kolvar
