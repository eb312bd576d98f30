#pragma once
// SkipToFirstUnit: the "Skip to the first unit" button of a test battle started from the
// editor. The battle's clock runs from 0 whatever wave the test starts on, so a later wave's
// first unit may be due only after a long empty wait; the button moves the clock on to the
// moment the first waiting entry is due, as if that time had passed, and the battle goes on
// from there. It shows only while an entry is still to come.

#include <optional>

#include "platform/engine/Component.h"
#include "ui/EasyButton.h"

namespace Kolvar {
class LogicGame;
}

namespace WorldEditor {

class SkipToFirstUnit : public Platform::ComponentBase<SkipToFirstUnit> {
  public:
    Kolvar::LogicGame* game = nullptr;     // set with the screen
    Kolvar::EasyButton* button = nullptr;  // the button, on this component's object

    // The earliest appearance time of the units still waiting, or nothing.
    std::optional<float> FirstDue() const;
    // Moves the battle's clock on to the first waiting unit's time (never back).
    void Skip();

    void OnStart() override;
    // Shows the button while the battle plays and a unit is still to come later.
    void OnUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;
};

}  // namespace WorldEditor
