/*
 * Mirrors the selected card into the panel's fields on each update and carries finished edits back
 * to that card. OnStart hangs TakeTime and TakePlace on the fields' onEndEdit, while OnUpdate
 * brings values the other way through Show. Both directions ask the selection for the card each
 * time, so an edit goes to whatever is selected when it ends. A write that succeeds ends in
 * world->Commit; one that is refused returns before it and leaves the card alone.
 */
#include "editor/EditorInspector.h"

#include <string>

#include "data/UnitData.h"
#include "editor/EditorTexts.h"
#include "editor/LevelManager.h"
#include "editor/WorldEditor.h"
#include "platform/engine/GameObject.h"
#include "util/NumberFormat.h"

namespace WorldEditor {

using Kolvar::NumberFormat;

void EditorInspector::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(selection);
    visit(txtKind);
    visit(btnSide);
    visit(ebTimeAppear);
    visit(ebTimeIdle);
    visit(ebX);
    visit(ebY);
    visit(nFields);
    visit(txtNone);
}

void EditorInspector::OnStart() {
    if (ebTimeAppear)
        ebTimeAppear->onEndEdit = [this](const std::string&) {
            TakeTime(ebTimeAppear, &ObjectPrefab::ebTimeAppear);
        };
    if (ebTimeIdle)
        ebTimeIdle->onEndEdit = [this](const std::string&) {
            TakeTime(ebTimeIdle, &ObjectPrefab::ebTimeIdle);
        };
    // One handler serves both fields, because TakePlace reads x and y together.
    for (Platform::InputField* field : {ebX, ebY})
        if (field) field->onEndEdit = [this](const std::string&) { TakePlace(); };
    if (btnSide)
        btnSide->OnClick([this] {
            // Looked up at the click, since the selection changes long after this binding is made.
            ObjectPrefab* widget = selection ? selection->Selected() : nullptr;
            if (!widget) return;
            widget->OnClickSwap();
            selection->world->Commit("swapping a side");
        });
}

void EditorInspector::OnUpdate() {
    Show(selection ? selection->Selected() : nullptr);
}

void EditorInspector::Show(const ObjectPrefab* widget) {
    if (nFields) nFields->SetActive(widget != nullptr);
    if (txtNone) txtNone->gameObject()->SetActive(widget == nullptr);
    const bool changed = widget != shown_;
    // Stored before the early return, so that deselecting a card and choosing it again counts as a
    // change.
    shown_ = widget;
    if (!widget) return;
    // Only unit cards are looked up; without a kind the unknown text stands in, and the id still
    // shows.
    const Kolvar::UnitData* kind =
        widget->type == ObjectData::TYPE_UNIT ? Kolvar::UnitData::GetData(widget->id) : nullptr;
    if (txtKind)
        txtKind->text = (kind ? kind->name : EditorText(kTextUnknownKind)) + "  (id " +
                        std::to_string(widget->id) + ")";
    if (btnSide)
        btnSide->SetText(
            EditorText(widget->IsEnemy() ? Kolvar::IDs::LANG_ID_ENEMY : Kolvar::IDs::LANG_ID_ALLY));
    // A field being typed in keeps its text; the others follow the card.
    auto follow = [&](Platform::InputField* field, const std::string& value) {
        // A new card overwrites even the focused field, or text typed for the previous card would
        // stay and could be written into this one.
        if (field && (changed || !field->focused()) && field->text != value) field->SetText(value);
    };
    follow(ebTimeAppear, widget->ebTimeAppear ? widget->ebTimeAppear->text : "");
    follow(ebTimeIdle, widget->ebTimeIdle ? widget->ebTimeIdle->text : "");
    const Platform::Vec3& at = widget->gameObject()->LocalPosition();
    follow(ebX, NumberFormat::FloatGeneral(at.x));
    follow(ebY, NumberFormat::FloatGeneral(at.y));
}

void EditorInspector::TakeTime(Platform::InputField* from,
                               Platform::InputField* ObjectPrefab::*to) {
    ObjectPrefab* widget = selection ? selection->Selected() : nullptr;
    // `to` picks which of the card's own fields receives the text, and a card may lack that field.
    if (!widget || !(widget->*to)) return;
    (widget->*to)->SetText(from->text);
    selection->world->Commit("editing a time");
}

void EditorInspector::TakePlace() {
    ObjectPrefab* widget = selection ? selection->Selected() : nullptr;
    if (!widget || !ebX || !ebY) return;
    const auto x = NumberFormat::ParseFloat(ebX->text);
    const auto y = NumberFormat::ParseFloat(ebY->text);
    // Both must parse, so a bad y also holds back a good x.
    if (!x.ok() || !y.ok()) return;  // marked by the checks; nothing moves
    Platform::Vec2 to{x.value, y.value};
    WorldEditor* world = selection->world;
    if (world->fieldBounds) to = KeepInside(to, *world->fieldBounds);
    widget->gameObject()->SetLocalPosition({to.x, to.y, widget->gameObject()->LocalPosition().z});
    // Written back because the bounds may have changed the numbers: 2000 typed against a right
    // limit of 900 becomes 900. Show can't be relied on here, as it skips a focused field.
    ebX->SetText(NumberFormat::FloatGeneral(to.x));
    ebY->SetText(NumberFormat::FloatGeneral(to.y));
    world->Commit("moving a unit");
}

}  // namespace WorldEditor
