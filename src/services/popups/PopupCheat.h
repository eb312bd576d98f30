#pragma once
// PopupCheat: the developer panel with a money-up and a level-up button, which do nothing yet.

#include "services/popups/Popup.h"
#include "ui/EasyButton.h"

namespace Kolvar {

class PopupCheat : public Platform::ComponentBase<PopupCheat, Popup> {
  public:
    EasyButton* btnMoneyUp = nullptr;  // set with the screen
    EasyButton* btnLevelUp = nullptr;  // set with the screen

    // Shows the panel on top of the popup layer (ManagerPopup::GetPop), then Init; returns it.
    static PopupCheat* Show();

    // Wires the two buttons before the panel's first frame.
    void OnStart() override;
    // Does nothing.
    void OnClickMoneyUp() {}
    // Does nothing.
    void OnClickLevelUp() {}

    void VisitReferences(Platform::ReferenceVisitor& visit) override {
        Popup::VisitReferences(visit);
        visit(btnMoneyUp);
        visit(btnLevelUp);
    }
};

}  // namespace Kolvar
