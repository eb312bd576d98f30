#pragma once
// LongPress: runs an action when its object is held down, without moving off or dragging, for
// holdTime seconds of displayed time. A release, a drag or leaving the object before then
// cancels it; a hold acts once per press.

#include <functional>

#include "platform/engine/Component.h"

namespace Kolvar {

class LongPress : public Platform::ComponentBase<LongPress> {
  public:
    // --- Settings (with the screen) ---
    float holdTime = 0.5f;
    std::function<void()> actHold;

    // True while a press is being held and has not acted yet.
    bool holding() const { return holding_; }

    unsigned PointerEvents() const override {
        return Platform::kPointerDown | Platform::kPointerUp | Platform::kPointerExit |
               Platform::kPointerBeginDrag;
    }
    void OnPointerDown(const Platform::PointerEvent& e) override;
    void OnPointerUp(const Platform::PointerEvent&) override { holding_ = false; }
    void OnPointerExit(const Platform::PointerEvent&) override { holding_ = false; }
    void OnBeginDrag(const Platform::PointerEvent&) override { holding_ = false; }
    void OnUpdate() override;
    void OnDisable() override { holding_ = false; }

  private:
    bool holding_ = false;
    float held_ = 0;
};

}  // namespace Kolvar
