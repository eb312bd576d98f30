#include "services/popups/PopupMessage.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "services/popups/ManagerPopup.h"

namespace Kolvar {

PopupMessage* PopupMessage::Show(const std::string& txt, const std::string& title,
                                 Platform::SpriteRef spr, Action actOK, const std::string& txtOK,
                                 Action actCancel, const std::string& txtCancel) {
    PopupMessage* popup = ManagerPopup::GetPop<PopupMessage>();
    popup->Init(txt, title, std::move(spr), std::move(actOK), txtOK, std::move(actCancel),
                txtCancel);
    return popup;
}

void PopupMessage::CheckParts() const {
    if (!txtContent || !btnOK || !btnCancel)
        throw std::logic_error("PopupMessage on " + gameObject()->Path() +
                               " needs txtContent, btnOK and btnCancel; set them when building "
                               "the screen");
}

void PopupMessage::Init(const std::string& txt, const std::string& strTitle,
                        Platform::SpriteRef spr, Action actOK, const std::string& txtOK,
                        Action actCancel, const std::string& txtCancel) {
    CheckParts();
    // 1. The close button, once.
    Popup::Init();
    // 2. The text.
    txtContent->text = txt;
    // 3. The picture; without one nothing is drawn in its place.
    if (img) {
        img->sprite = std::move(spr);
        img->SetEnabled(img->sprite != nullptr);
    }
    // 4. The title, unless the empty text keeps the last one.
    if (txtTitle && !strTitle.empty()) txtTitle->text = strTitle;
    // 5. The labels.
    btnOK->SetText(txtOK);
    btnCancel->SetText(txtCancel);
    if (!actCancel) {
        // 6. One button: it runs actOK and closes (actOK itself is left as it was).
        this->actCancel = std::move(actOK);
        btnOK->OnClick([this] { OnClickCancel(); });
        btnCancel->gameObject()->SetActive(false);
    } else {
        // 7. Two buttons.
        this->actOK = std::move(actOK);
        this->actCancel = std::move(actCancel);
        btnOK->OnClick([this] { OnClickOK(); });
        btnCancel->OnClick([this] { OnClickCancel(); });
        btnCancel->gameObject()->SetActive(true);
    }
}

void PopupMessage::OnClickOK() {
    // Through a copy: the action may fill this dialog again.
    if (Action act = actOK.value()) act();
}

void PopupMessage::OnClickCancel() {
    if (Action act = actCancel.value()) act();
    Hide();
}

}  // namespace Kolvar
