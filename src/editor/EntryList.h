#pragma once
// EntryList: the wave on screen as a list, one row per card, sorted by appearance time (a time
// that is not a number last), each row naming the time, the kind and the side. A card whose
// time lies before the wave's start on the battle's clock names the start, "at once", and its
// own time. A tap on a row
// selects its card and raises it, so that a card hidden under others can be reached. A wave
// longer than the rows shown scrolls: a drag over the list (a finger's or the mouse's) or the
// mouse wheel over it moves it a row at a time, and a card selected elsewhere (on the field,
// the timeline, a finding) brings its row into view. The thumb beside the rows shows which part
// of the list is in view.

#include <functional>
#include <string>
#include <vector>

#include "editor/EditorSelection.h"
#include "platform/engine/Component.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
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
    int maxRows = 14;                  // rows shown at once; the others scroll into view
    Platform::Image* thumb = nullptr;  // the scroll thumb beside the rows; or none
    // A unit kind's name as the player reads it (the screen's; the unit table's name without).
    std::function<std::string(int kindId)> kindName;

    // --- State ---
    // The first row in view (0 at the top of the list).
    int firstRow() const { return first_; }

    // The shown cards in the list's order: by appearance time, then by pool order.
    std::vector<ObjectPrefab*> Sorted() const;
    // Moves the rows in view by rows (positive: further down the list), kept within the list.
    void ScrollBy(int rows);
    // Lays the rows out again whenever the cards, their times, sides, the selection or the
    // rows in view changed.
    void OnUpdate() override;
    unsigned PointerEvents() const override {
        return Platform::kPointerBeginDrag | Platform::kPointerDrag | Platform::kPointerEndDrag |
               Platform::kPointerScroll;
    }
    void OnBeginDrag(const Platform::PointerEvent& e) override;
    // Dragging up brings later rows into view, a row for every row's height dragged.
    void OnDrag(const Platform::PointerEvent& e) override;
    // Turning the wheel up brings earlier rows into view, a row a notch.
    void OnScroll(const Platform::PointerEvent& e) override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    std::string RowText(const ObjectPrefab* widget) const;
    // Keeps first_ within the list of count rows, and the newly selected row in view.
    void KeepInView(const std::vector<ObjectPrefab*>& sorted);
    void ShowThumb(int count);

    std::string shownSignature_;
    int first_ = 0;
    float start_ = 0;                             // the wave's start on the battle's clock
    float dragged_ = 0;                           // drag not yet turned into rows
    float turned_ = 0;                            // wheel notches not yet turned into rows
    const ObjectPrefab* lastSelected_ = nullptr;  // to notice a new selection
};

}  // namespace WorldEditor
