#include "services/events/ManagerEvent.h"

#include <stdexcept>

namespace Kolvar {

void ManagerEvent::RegEvent(const std::string& cmd, EventHandler cal) {
    arrEvent.emplace_back(cmd, std::move(cal));
}

void ManagerEvent::RaiseEvent(const std::string& cmd, const EventPayload& obj) {
    // No copy of the list: its length is read again at every step.
    for (size_t i = 0; i < arrEvent.size(); ++i) {
        if (arrEvent[i].cmd != cmd) continue;
        if (!arrEvent[i].callBack)
            throw std::logic_error("event \"" + cmd + "\" has a registration without a handler");
        // The handler copies what it needs before running, so it may remove its own
        // registration while it runs.
        arrEvent[i].callBack(obj);
    }
}

void ManagerEvent::RemoveEvent(const std::string& cmd, const EventHandler& cal) {
    std::erase_if(arrEvent, [&](const EventObject& e) {
        return e.cmd == cmd && (!cal || e.callBack == cal);
    });
}

void ManagerEvent::ClearEvent(const std::string&) {
    arrEvent.clear();
}

}  // namespace Kolvar
