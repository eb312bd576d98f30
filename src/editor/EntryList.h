#pragma once
// EntryList: the wave on screen as a list, one row per card, sorted by appearance time (a time
// that is not a number last), each row naming the time, the kind and the side. A tap on a row
// selects its card and raises it, so that a card hidden under others can be reached.

#include <string>
#include <vector>

#include "editor/EditorSelection.h"
#include "platform/engine/Component.h"
#include "platform/ui/Color.h"
#include "ui/EasyButton.h"

namespace WorldEditor {

class EntryList : public Platform::ComponentBase<EntryList> {
  public:
    // --- Settings (with the screen) ---
    EditorSelection* selection = nullptr;
    std::vector<Kolvar::EasyButton*> rows;  // row pool; element 0 is the template
    float rowHeight = 36;
    Platform::Color rowColor = Platform::Color::White();
    Platform::Color selectedRowColor = Platform::Color::Hex(0x93c5fd);  // the selected card's
    int maxRows = 14;  // rows beyond it are not shown

    // The shown cards in the list's order: by appearance time, then by pool order.
    std::vector<ObjectPrefab*> Sorted() const;
    // Lays the rows out again whenever the cards, their times, sides or the selection changed.
    void OnUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    std::string shownSignature_;
};

}  // namespace WorldEditor
