#include "ui/StatusView.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"

namespace Kolvar {

EventHandler StatusView::Handler() {
    void (StatusView::*refresh)(const EventPayload&) = &StatusView::UpdateStatus;
    return EventHandler::Of(this, refresh);
}

void StatusView::Init(GetValue getter, const std::string& e) {
    // 1. The getter and the label.
    func = std::move(getter);
    txt = GetComponent<Platform::Text>();
    if (!txt)
        throw std::logic_error("StatusView on " + gameObject()->Path() +
                               " needs a Text on the same object");
    // 2. Its text at once.
    UpdateStatus(func);
    // 3, 4. Every frame, or on the event.
    updateEveryFrame = e.empty();
    if (!e.empty()) {
        ManagerEvent::RegEvent(e, Handler());
        eventNames_.push_back(e);
    }
}

void StatusView::UpdateStatus(const EventPayload&) {
    UpdateStatus(func);
}

void StatusView::UpdateStatus(const GetValue& getStr) {
    if (txt && getStr) txt->text = getStr();
}

void StatusView::OnUpdate() {
    if (updateEveryFrame) UpdateStatus(func);
}

void StatusView::OnDestroy() {
    // The bus outlives screens; a registration left behind would call a view that is gone.
    for (const std::string& e : eventNames_)
        ManagerEvent::RemoveEvent(e, Handler());
}

}  // namespace Kolvar
