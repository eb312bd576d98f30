/*
 * Shows the panel and connects its two buttons to their handlers.
 */
#include "services/popups/PopupCheat.h"

#include "services/popups/ManagerPopup.h"

namespace Kolvar {

PopupCheat* PopupCheat::Show() {
    PopupCheat* popup = ManagerPopup::GetPop<PopupCheat>();
    // On a reused panel init is already true, so this returns without wiring again.
    popup->Init();
    return popup;
}

void PopupCheat::OnStart() {
    if (btnMoneyUp) btnMoneyUp->OnClick([this] { OnClickMoneyUp(); });
    if (btnLevelUp) btnLevelUp->OnClick([this] { OnClickLevelUp(); });
}

}  // namespace Kolvar
