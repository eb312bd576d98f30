#pragma once
// HPBar: a health bar that shows over a unit when it is hit, follows it and hides three seconds
// of scaled time after the last hit. Bars live in a pool; a bar is handed out either already
// showing the unit (its fill then glides to the new value) or inactive (the fill jumps).

#include "platform/engine/Component.h"
#include "ui/ProgressImage.h"

namespace Kolvar {

class Unit;

class HPBar : public Platform::ComponentBase<HPBar> {
  public:
    static constexpr float hideTime = 3.0f;  // seconds a bar stays after its last hit
    ProgressImage* progressImage = nullptr;  // the bar's fill
    Unit* target = nullptr;                  // the unit the bar shows
    float timer = 0;                         // seconds since the last hit

    // Shows or refreshes the bar for target.
    void Show(Unit* target);
    // Follows the target and hides when the time is up. The target is the component's frame
    // data, asked for a few calls ahead.
    void OnUpdate() override;

    void VisitReferences(Platform::ReferenceVisitor& visit) override;
};

}  // namespace Kolvar
