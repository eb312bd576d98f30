/*
 * A primary press restarts a count that each frame's delta time raises until it reaches holdTime.
 */
#include "ui/LongPress.h"

#include "platform/engine/Time.h"

namespace Kolvar {

void LongPress::OnPointerDown(const Platform::PointerEvent& e) {
    if (e.button != Platform::PointerButton::Primary) return;
    holding_ = true;
    held_ = 0;
}

void LongPress::OnUpdate() {
    if (!holding_) return;
    held_ += Platform::Time::DeltaTime();
    if (held_ < holdTime) return;
    // Cleared before the call, so one press cannot act twice and actHold already sees holding() as
    // false.
    holding_ = false;
    if (actHold) actHold();
}

}  // namespace Kolvar
