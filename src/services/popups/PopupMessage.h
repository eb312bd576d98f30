#pragma once
// PopupMessage: the message dialog (title, text, optional picture, one or two buttons); the
// application's error dialog is one. With no cancel action it has one button that runs the OK
// action and closes; with both, the first button runs the OK action and stays open, the second
// runs the cancel action and closes.

#include <functional>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "services/popups/Popup.h"
#include "ui/EasyButton.h"

namespace Kolvar {

class PopupMessage : public Platform::ComponentBase<PopupMessage, Popup> {
  public:
    using Action = std::function<void()>;

    // --- Settings (with the screen) ---
    Platform::Text* txtTitle = nullptr;    // the title
    Platform::Image* img = nullptr;        // the picture
    Platform::Text* txtContent = nullptr;  // the message text
    EasyButton* btnOK = nullptr;           // the first button
    EasyButton* btnCancel = nullptr;       // the second button
    // --- Run-time (a copy is the authored dialog again: no actions) ---
    Platform::Transient<Action> actOK;      // run by OnClickOK
    Platform::Transient<Action> actCancel;  // run by OnClickCancel

    // Shows a message dialog on top of the popup layer (ManagerPopup::GetPop) and fills it with
    // Init; returns it.
    static PopupMessage* Show(const std::string& txt, const std::string& title,
                              Platform::SpriteRef spr, Action actOK, const std::string& txtOK,
                              Action actCancel, const std::string& txtCancel);

    using Popup::Init;
    // Fills and wires the dialog: the close button once, the text, the picture (none clears
    // it), the title unless strTitle is empty, the two button labels, then the one-button form
    // (no actCancel: the first button runs actOK and closes, the second is hidden) or the
    // two-button form. Throws std::logic_error when the text or a button is not set.
    void Init(const std::string& txt, const std::string& strTitle, Platform::SpriteRef spr,
              Action actOK, const std::string& txtOK, Action actCancel,
              const std::string& txtCancel);

    // Runs actOK, if any; the dialog stays open.
    void OnClickOK();
    // Runs actCancel, if any, then hides the dialog.
    void OnClickCancel();

    void VisitReferences(Platform::ReferenceVisitor& visit) override {
        Popup::VisitReferences(visit);
        visit(txtTitle);
        visit(img);
        visit(txtContent);
        visit(btnOK);
        visit(btnCancel);
    }

  private:
    void CheckParts() const;
};

}  // namespace Kolvar
