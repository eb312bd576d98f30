/*
 * Wires the close button once and hides the popup.
 */
#include "services/popups/Popup.h"

#include "services/popups/ManagerPopup.h"

namespace Kolvar {

void Popup::Init() {
    if (init) return;
    init = true;
    if (btnClose) btnClose->OnClick([this] { Hide(); });
}

void Popup::Hide() {
    gameObject()->SetActive(false);
    // Runs after the deactivation, so this popup no longer counts as showing.
    ManagerPopup::CheckPop();
}

}  // namespace Kolvar
