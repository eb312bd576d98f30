/*
 * Shows the values of the selected cards in one form and writes edits back to them. Each update
 * hands the whole selection to Show, which refills the fields from the cards, so a change made
 * elsewhere appears here by itself. Finished edits go the other way: times pass through the
 * selection, while places are set on the cards here and then committed. shown_ holds the cards of
 * the last update and tells Show when the selection has become another one.
 */
#include "editor/EditorInspector.h"

#include <string>

#include "data/UnitData.h"
#include "editor/EditorPlacement.h"
#include "editor/EditorTexts.h"
#include "editor/LevelManager.h"
#include "editor/WorldEditor.h"
#include "platform/engine/GameObject.h"
#include "util/NumberFormat.h"

namespace WorldEditor {

using Kolvar::NumberFormat;

namespace {

// The one value the cards share, or "mixed".
template <class Of>
std::string Shared(const std::vector<ObjectPrefab*>& widgets, Of of) {
    // Needs at least one card; Show returns before its calls when there is none.
    const std::string first = of(*widgets.front());
    for (const ObjectPrefab* w : widgets)
        if (of(*w) != first) return EditorText(kTextMixed);
    return first;
}

std::string TextOf(const Platform::InputField* field) {
    return field ? field->text : "";
}

}  // namespace

void EditorInspector::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(selection);
    visit(txtKind);
    visit(btnSide);
    visit(ebTimeAppear);
    visit(ebTimeIdle);
    visit(ebX);
    visit(ebY);
    visit(btnEarlier);
    visit(btnLater);
    visit(btnDelete);
    visit(nFields);
    visit(txtNone);
    visit(shown_);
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
    if (ebX) ebX->onEndEdit = [this](const std::string&) { TakePlace(true); };
    if (ebY) ebY->onEndEdit = [this](const std::string&) { TakePlace(false); };
    for (Platform::InputField* field : {ebTimeAppear, ebTimeIdle, ebX, ebY})
        if (field) field->tabScopeUp = 1;  // the inspector's fields are a form of their own
    // The buttons' actions use the selection without testing it, so they are only connected when
    // there is one.
    if (!selection) return;
    if (btnSide) btnSide->OnClick([this] { selection->SwapSelected(); });
    if (btnEarlier) btnEarlier->OnClick([this] { selection->RetimeSelected(-kRetimeStep); });
    if (btnLater) btnLater->OnClick([this] { selection->RetimeSelected(kRetimeStep); });
    if (btnDelete) btnDelete->OnClick([this] { selection->DeleteSelected(); });
}

void EditorInspector::OnUpdate() {
    Show(selection ? selection->All() : std::vector<ObjectPrefab*>{});
}

void EditorInspector::Show(const std::vector<ObjectPrefab*>& widgets) {
    const bool any = !widgets.empty();
    if (nFields) nFields->SetActive(any);
    if (txtNone) txtNone->gameObject()->SetActive(!any);
    // Worked out before shown_ is overwritten, or the two lists would never differ.
    const bool changed = widgets != shown_;
    shown_ = widgets;
    if (!any) return;
    const ObjectPrefab& one = *widgets.front();
    // Only units are looked up in the unit table. Another type, or an id the table does not hold,
    // is shown with the text for an unknown kind.
    const Kolvar::UnitData* kind =
        one.type == ObjectData::TYPE_UNIT ? Kolvar::UnitData::GetData(one.id) : nullptr;
    if (txtKind)
        txtKind->text = widgets.size() > 1
                            ? EditorText(kTextSelectedCount, {std::to_string(widgets.size())})
                            : (kind ? kind->name : EditorText(kTextUnknownKind)) + "  (id " +
                                  std::to_string(one.id) + ")";
    if (btnSide)
        btnSide->SetText(Shared(widgets, [](const ObjectPrefab& w) {
            return EditorText(w.IsEnemy() ? Kolvar::IDs::LANG_ID_ENEMY : Kolvar::IDs::LANG_ID_ALLY);
        }));
    // A field being typed in keeps its text; the others follow the cards.
    auto follow = [&](Platform::InputField* field, const std::string& value) {
        // When the selection changed, even a focused field is refilled, because the text in it
        // belonged to other cards. Equal text is not set again in every frame.
        if (field && (changed || !field->focused()) && field->text != value) field->SetText(value);
    };
    follow(ebTimeAppear,
           Shared(widgets, [](const ObjectPrefab& w) { return TextOf(w.ebTimeAppear); }));
    follow(ebTimeIdle, Shared(widgets, [](const ObjectPrefab& w) { return TextOf(w.ebTimeIdle); }));
    // Compared as formatted text: cards at (3, 1) and (3, 2) show 3 for x and the mixed text for
    // y.
    follow(ebX, Shared(widgets, [](const ObjectPrefab& w) {
               return NumberFormat::FloatGeneral(w.gameObject()->LocalPosition().x);
           }));
    follow(ebY, Shared(widgets, [](const ObjectPrefab& w) {
               return NumberFormat::FloatGeneral(w.gameObject()->LocalPosition().y);
           }));
}

void EditorInspector::TakeTime(Platform::InputField* from,
                               Platform::InputField* ObjectPrefab::*to) {
    // Leaving a field that shows the mixed text is no edit; without this test that word would be
    // handed on as the time of the selected cards.
    if (!selection || from->text == EditorText(kTextMixed)) return;
    selection->SetTimeText(to, from->text);
}

void EditorInspector::TakePlace(bool takeX) {
    const std::vector<ObjectPrefab*> widgets = selection ? selection->All() : shown_;
    Platform::InputField* field = takeX ? ebX : ebY;
    if (widgets.empty() || !field) return;
    const auto value = NumberFormat::ParseFloat(field->text);
    if (!value.ok()) return;  // marked by the checks (or "mixed"); nothing moves
    WorldEditor* world = selection->world;
    for (ObjectPrefab* widget : widgets) {
        const Platform::Vec3 at = widget->gameObject()->LocalPosition();
        // Only the edited coordinate is replaced: 5 typed for x moves cards at (1, 2) and (3, 4)
        // to (5, 2) and (5, 4), before the bounds are applied.
        Platform::Vec2 to{takeX ? value.value : at.x, takeX ? at.y : value.value};
        if (world->fieldBounds) to = KeepInside(to, *world->fieldBounds);
        widget->gameObject()->SetLocalPosition({to.x, to.y, at.z});
    }
    // With the list emptied, the next Show sees a changed selection and refills the fields, even
    // one that still has the focus.
    shown_.clear();  // the fields show the places as kept inside
    // Called once after the loop, so the cards are committed together and not one by one.
    world->Commit("moving a unit");
}

}  // namespace WorldEditor
