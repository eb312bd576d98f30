/*
 * Lets one Escape press do one thing: the topmost showing dialog takes it, and only when there is
 * none does the screen's own action run. Both helpers are static and hold no state, so they work
 * without a BackKey object.
 */
#include "campaign/BackKey.h"

#include "data/IDs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "services/popups/ManagerPopup.h"
#include "services/popups/PopupMessage.h"
#include "services/texts/ManagerLanguage.h"

namespace Kolvar {

void BackKey::OnUpdate() {
    const Platform::Engine* engine = Platform::Engine::Current();
    if (!engine || !engine->KeyPressed(Platform::kKeyEscape)) return;
    if (CloseTopDialog()) return;
    if (back) back();
}

bool BackKey::CloseTopDialog() {
    const ManagerPopup* popups = ManagerPopup::Instance;
    if (!popups) return false;
    // The topmost showing popup is the last showing child of the layer.
    Popup* top = nullptr;
    // Below any sibling index, so a popup at index 0 is still taken.
    int topIndex = -1;
    for (Popup* popup : popups->listPops) {
        // The order of listPops does not matter, since the sibling index decides; hidden popups
        // stay in the list and are passed over.
        if (!popup || !popup->gameObject()->activeSelf()) continue;
        const int index = popup->gameObject()->GetSiblingIndex();
        if (index > topIndex) {
            top = popup;
            topIndex = index;
        }
    }
    if (!top) return false;
    // Only a message with a cancel action goes through OnClickCancel; any other popup is just
    // hidden.
    if (auto* message = dynamic_cast<PopupMessage*>(top); message && message->actCancel)
        message->OnClickCancel();
    else
        top->Hide();
    return true;
}

void BackKey::AskToQuit() {
    Platform::Engine* engine = Platform::Engine::Current();
    if (!engine || !engine->QuitAllowed()) return;
    PopupMessage::Show(
        ManagerLanguage::Get(IDs::LANG_ID_QUIT_CONFIRM), ManagerLanguage::Get(IDs::LANG_ID_QUIT),
        nullptr,
        [] {
            // The engine is looked up again because this runs later, when the dialog is answered.
            if (Platform::Engine* e = Platform::Engine::Current()) e->RequestQuit();
        },
        ManagerLanguage::Get(IDs::LANG_ID_QUIT), [] {}, ManagerLanguage::Get(IDs::LANG_ID_CANCEL));
}

}  // namespace Kolvar
