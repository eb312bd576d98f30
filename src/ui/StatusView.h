#pragma once
// StatusView: shows the text a getter returns in the label of its object, refreshed every frame,
// or only whenever a named event is raised on the event bus.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"
#include "services/events/ManagerEvent.h"

namespace Kolvar {

class StatusView : public Platform::ComponentBase<StatusView> {
  public:
    // The getter whose text is shown.
    using GetValue = std::function<std::string()>;

    Platform::Text* txt = nullptr;  // the label of the same object, taken by Init
    GetValue func;
    bool updateEveryFrame = false;  // true when Init was given no event name

    // Binds a getter and shows its text; with an event name e, refreshes on that event only,
    // else every frame. Throws std::logic_error when the object has no label.
    void Init(GetValue getter, const std::string& e = "");
    // Refreshes from func; the event's payload is not looked at.
    void UpdateStatus(const EventPayload& e);
    // Shows another getter's text once; func is unchanged.
    void UpdateStatus(const GetValue& getStr);
    void OnUpdate() override;
    // A view that goes away takes its registration off the event bus.
    void OnDestroy() override;

    void VisitReferences(Platform::ReferenceVisitor& visit) override { visit(txt); }

  private:
    EventHandler Handler();
    std::vector<std::string> eventNames_;  // the events registered under
};

}  // namespace Kolvar
