#pragma once
// LanguageView: a label whose text is the language table's text number id. It keeps the text it
// was built with until the bus event EVENT_CHANGE_LANGUAGE, and then shows the table's text in
// the current language (ManagerLanguage::Get).

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"
#include "services/events/ManagerEvent.h"

namespace Kolvar {

class LanguageView : public Platform::ComponentBase<LanguageView> {
  public:
    int id = 0;                     // the text number; set with the screen
    Platform::Text* txt = nullptr;  // the label on the same object, found before the first frame

    // Finds the label; with one, registers OnChange for EVENT_CHANGE_LANGUAGE. The text is not
    // changed here.
    void OnStart() override;
    // The bus handler: the label shows ManagerLanguage::Get(id); the payload is not read.
    void OnChange(const EventPayload& e);
    // The bus outlives screens: a label that goes away takes its registration off it.
    void OnDestroy() override;

    void VisitReferences(Platform::ReferenceVisitor& visit) override { visit(txt); }

  private:
    bool registered_ = false;
};

}  // namespace Kolvar
