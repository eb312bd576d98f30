/*
 * Ties a label to the language-change event: starting registers the handler, the event rewrites
 * the text, and destruction unregisters the same object and method.
 */
#include "services/texts/LanguageView.h"

#include "services/texts/ManagerLanguage.h"

namespace Kolvar {

void LanguageView::OnStart() {
    txt = GetComponent<Platform::Text>();
    if (!txt) return;
    ManagerEvent::RegEvent(ManagerLanguage::EVENT_CHANGE_LANGUAGE,
                           EventHandler::Of(this, &LanguageView::OnChange));
    registered_ = true;
}

void LanguageView::OnChange(const EventPayload&) {
    if (txt) txt->text = ManagerLanguage::Get(id);
}

void LanguageView::OnDestroy() {
    // Still false when OnStart found no label, so there is nothing to take off.
    if (!registered_) return;
    ManagerEvent::RemoveEvent(ManagerLanguage::EVENT_CHANGE_LANGUAGE,
                              EventHandler::Of(this, &LanguageView::OnChange));
    registered_ = false;
}

}  // namespace Kolvar
