#pragma once
// Popup: the base of the panels on the popup layer (ManagerPopup). A popup is showing while its
// object is active; hiding deactivates it and keeps it for reuse. Its two virtual operations:
// Init wires the optional close button once, Hide hides the popup and puts the layer's shadow
// beneath the topmost popup still showing.

#include "platform/engine/Component.h"
#include "platform/engine/Transient.h"
#include "ui/EasyButton.h"

namespace Kolvar {

class Popup : public Platform::ComponentBase<Popup> {
  public:
    EasyButton* btnClose = nullptr;  // optional close button; set with the screen
    // Set once Init has wired the close button; a copy is the authored popup again, not yet
    // wired.
    Platform::Transient<bool> init = false;

    // Wires the close button to Hide (dispatched, so a subclass's Hide is the one called), once
    // per popup.
    virtual void Init();
    // Hides the popup, then ManagerPopup::CheckPop. Also the close button's click action.
    virtual void Hide();

    void VisitReferences(Platform::ReferenceVisitor& visit) override { visit(btnClose); }
};

}  // namespace Kolvar
