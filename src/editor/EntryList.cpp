#include "editor/EntryList.h"

#include <algorithm>
#include <cmath>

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
    const auto t =
        Kolvar::NumberFormat::ParseFloat(widget->ebTimeAppear ? widget->ebTimeAppear->text : "0");
    return t.ok() ? t.value : INFINITY;
}

std::string RowText(const ObjectPrefab* widget) {
    const Kolvar::UnitData* kind =
        widget->type == ObjectData::TYPE_UNIT ? Kolvar::UnitData::GetData(widget->id) : nullptr;
    return (widget->ebTimeAppear ? widget->ebTimeAppear->text : "") + " s   " +
           (kind ? kind->name : "id " + std::to_string(widget->id)) + "   " +
           EditorText(widget->IsEnemy() ? Kolvar::IDs::LANG_ID_ENEMY : Kolvar::IDs::LANG_ID_ALLY);
}

}  // namespace

void EntryList::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(selection);
    visit(rows);
}

std::vector<ObjectPrefab*> EntryList::Sorted() const {
    if (!selection || !selection->world) return {};
    std::vector<ObjectPrefab*> shown = selection->world->ShownWidgets();
    std::stable_sort(shown.begin(), shown.end(), [](const ObjectPrefab* a, const ObjectPrefab* b) {
        return TimeOf(a) < TimeOf(b);
    });
    return shown;
}

void EntryList::OnUpdate() {
    if (rows.empty()) return;
    const std::vector<ObjectPrefab*> sorted = Sorted();
    std::string signature;
    for (const ObjectPrefab* w : sorted)
        signature += RowText(w) + (w == selection->Selected() ? "*" : "") + "\n";
    if (signature == shownSignature_) return;
    shownSignature_ = signature;
    Kolvar::Ez::Refresh(rows);
    const int count = std::min(static_cast<int>(sorted.size()), maxRows);
    for (int i = 0; i < count; ++i) {
        ObjectPrefab* widget = sorted[i];
        Kolvar::EasyButton* row = Kolvar::Ez::GetClone(rows);
        row->gameObject()->SetLocalPosition({0, -rowHeight * static_cast<float>(i), 0});
        row->SetText(RowText(widget));
        if (row->img)
            row->img->color = widget == selection->Selected() ? selectedRowColor : rowColor;
        row->OnClick([this, widget] { selection->Select(widget); });
    }
}

}  // namespace WorldEditor
