/*
 * Shows the wave's cards as a scrolling list of rows in the order the world sorts them. Dragging,
 * the wheel and a new selection merely move first_, the index of the top row; OnUpdate then limits
 * it, describes the list as a text and lays the rows out again when that text differs from the
 * last one. Tapping a row selects its card through the shared selection, and the next update
 * colours the row.
 */
#include "editor/EntryList.h"

#include <algorithm>
#include <cmath>

#include "data/LevelCheck.h"
#include "data/UnitData.h"
#include "editor/EditorTexts.h"
#include "editor/LevelManager.h"
#include "editor/WorldEditor.h"
#include "platform/engine/GameObject.h"
#include "util/Ez.h"
#include "util/NumberFormat.h"

namespace WorldEditor {

namespace {

// A card's appearance time, or infinity when its text is not a number (listed last).
float TimeOf(const ObjectPrefab* widget) {
    // A card without a time field counts as 0.
    const auto t =
        Kolvar::NumberFormat::ParseFloat(widget->ebTimeAppear ? widget->ebTimeAppear->text : "0");
    return t.ok() ? t.value : INFINITY;
}

}  // namespace

std::string EntryList::RowText(const ObjectPrefab* widget) const {
    // Entries that are not units, and units without data, have no kind and are listed by their id.
    // For a known kind, the kindName callback takes precedence over the name in the data.
    const Kolvar::UnitData* kind =
        widget->type == ObjectData::TYPE_UNIT ? Kolvar::UnitData::GetData(widget->id) : nullptr;
    const std::string name = !kind      ? "id " + std::to_string(widget->id)
                             : kindName ? kindName(kind->id)
                                        : kind->name;
    const std::string text = widget->ebTimeAppear ? widget->ebTimeAppear->text : "";
    // Before the wave's start on the battle's clock: released at once, at the start.
    const float t = TimeOf(widget);
    // Relies on start_, which OnUpdate sets before asking for row texts. With a start of 12.3, an
    // entry typed as 5 reads "12.3 s (at once, t 5)" in English. A text that is not a number fails
    // the finite test and is shown as typed.
    const std::string time =
        std::isfinite(t) && Kolvar::LevelCheck::IsDue(start_, t)
            ? Kolvar::NumberFormat::FloatGeneral(std::round(start_ * 10) / 10) + " s (" +
                  EditorText(kTextAtOnce) + ", t " + text + ")"
            : text + " s";
    return time + "   " + name + "   " +
           EditorText(widget->IsEnemy() ? Kolvar::IDs::LANG_ID_ENEMY : Kolvar::IDs::LANG_ID_ALLY);
}

void EntryList::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(selection);
    visit(rows);
    visit(thumb);
}

std::vector<ObjectPrefab*> EntryList::Sorted() const {
    if (!selection || !selection->world) return {};
    return selection->world->SortedWidgets();
}

// ---- Scrolling --------------------------------------------------------------------------------

void EntryList::ScrollBy(int by) {
    first_ += by;  // kept within the list when the rows are laid out
}

void EntryList::OnBeginDrag(const Platform::PointerEvent&) {
    dragged_ = 0;
}

// Collects movement until it makes whole rows and keeps the rest, so slow drags are not lost. With
// rows 40 high, a drag of 50 moves one row and leaves 10. The cast cuts toward zero, so both
// directions behave alike.
void EntryList::OnDrag(const Platform::PointerEvent& e) {
    if (rowHeight <= 0) return;
    dragged_ += e.delta.y;
    const int by = static_cast<int>(dragged_ / rowHeight);
    dragged_ -= static_cast<float>(by) * rowHeight;
    ScrollBy(by);
}

// Fine wheel steps add up in the same way: three turns of 0.4 move one row and leave about 0.2.
// The sign is reversed, so a positive turn goes toward earlier entries.
void EntryList::OnScroll(const Platform::PointerEvent& e) {
    turned_ += e.scroll;
    const int by = static_cast<int>(turned_);
    turned_ -= static_cast<float>(by);
    ScrollBy(-by);
}

void EntryList::KeepInView(const std::vector<ObjectPrefab*>& sorted) {
    const int count = static_cast<int>(sorted.size());
    const ObjectPrefab* selected = selection ? selection->Selected() : nullptr;
    // The list follows the selection only at the moment it changes; doing so every frame would
    // pull the designer back when scrolling away from the selected card.
    if (selected != lastSelected_) {
        lastSelected_ = selected;
        const auto at = std::find(sorted.begin(), sorted.end(), selected);
        if (at != sorted.end()) {
            const int index = static_cast<int>(at - sorted.begin());
            if (index < first_) first_ = index;
            // Puts the selected row at the bottom of the view: with 8 rows shown, index 10 gives a
            // first_ of 3, showing 3 to 10.
            if (index >= first_ + maxRows) first_ = index - maxRows + 1;
        }
    }
    // Corrects overscrolling and deleted cards alike; a list shorter than the view stays at 0.
    first_ = std::clamp(first_, 0, std::max(0, count - maxRows));
}

void EntryList::ShowThumb(int count) {
    if (!thumb) return;
    const bool longer = count > maxRows;
    thumb->gameObject()->SetActive(longer);
    if (!longer) return;
    // The track runs along the rows shown; the thumb is the part in view.
    const float track = rowHeight * static_cast<float>(maxRows);
    // For 16 entries, 8 rows of 40 and first_ at 4, the track is 320, the length 160 and the top
    // 80. Half a row is added below because row 0 is centred on 0, so the thumb's centre lands at
    // 20 - 80 - 80 = -140.
    const float length = track * static_cast<float>(maxRows) / static_cast<float>(count);
    const float top = track * static_cast<float>(first_) / static_cast<float>(count);
    thumb->size.y = length;
    const Platform::Vec3 at = thumb->gameObject()->LocalPosition();
    thumb->gameObject()->SetLocalPosition({at.x, rowHeight / 2 - top - length / 2, at.z});
}

// ---- The rows ---------------------------------------------------------------------------------

void EntryList::OnUpdate() {
    if (rows.empty()) return;
    const std::vector<ObjectPrefab*> sorted = Sorted();
    start_ = selection->world->WaveStartOnScreen();
    KeepInView(sorted);
    // Covers the scroll position and the text and selection mark of the whole list, including rows
    // out of view, since their number affects the thumb.
    std::string signature = std::to_string(first_) + "\n";
    for (const ObjectPrefab* w : sorted)
        signature += RowText(w) + (selection->Contains(w) ? "*" : "") + "\n";
    if (signature == shownSignature_) return;
    shownSignature_ = signature;
    Kolvar::Ez::Refresh(rows);
    const int total = static_cast<int>(sorted.size());
    // KeepInView has already limited first_, so this is not negative and the index below stays
    // within sorted.
    const int count = std::min(total - first_, maxRows);
    for (int i = 0; i < count; ++i) {
        ObjectPrefab* widget = sorted[first_ + i];
        Kolvar::EasyButton* row = Kolvar::Ez::GetClone(rows);
        row->gameObject()->SetLocalPosition({0, -rowHeight * static_cast<float>(i), 0});
        row->SetText(RowText(widget));
        if (row->img) row->img->color = selection->Contains(widget) ? selectedRowColor : rowColor;
        row->OnClick([this, widget] { selection->Select(widget); });
    }
    ShowThumb(total);
}

}  // namespace WorldEditor
