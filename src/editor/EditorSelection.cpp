/*
 * Keeps the picked cards together with the level and wave they were picked on, and carries out the
 * commands on them. Presses and taps arrive through callbacks that OnStart sets on the pool's
 * cards; each change of the selection ends in Remember, which notes the wave, raises the cards and
 * refreshes the frames. Commands take their cards from All(), which is empty once another wave is
 * shown, change them and then commit to the world's history. DragOthers is the exception and
 * commits nothing itself.
 */
#include "editor/EditorSelection.h"

#include <algorithm>
#include <cmath>

#include "editor/EditorPlacement.h"
#include "editor/LevelChecks.h"
#include "editor/LevelManager.h"
#include "editor/WorldEditor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "util/NumberFormat.h"

namespace WorldEditor {

using Kolvar::NumberFormat;

void EditorSelection::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(world);
    visit(selected_);
    visit(nudged_);
}

void EditorSelection::OnStart() {
    if (!world) return;
    for (ObjectPrefab* widget : world->listPrefab) {
        widget->onPressed = [this](ObjectPrefab& pressed, int modifiers) {
            if (modifiers & (Platform::kModShift | Platform::kModCtrl))
                Toggle(&pressed);
            else if (!Contains(&pressed))
                Select(&pressed);
            // A press on a selected card keeps the group, to drag it; a tap picks the card.
        };
        // A plain tap on a card of a group narrows the selection to that card. With Shift or Ctrl
        // the press has already toggled it, and selecting here would undo that.
        widget->onTapped = [this](ObjectPrefab& tapped, int modifiers) {
            if (!(modifiers & (Platform::kModShift | Platform::kModCtrl))) Select(&tapped);
        };
    }
    for (ObjectPrefab* widget : world->listPrefab)
        widget->onDragged = [this](ObjectPrefab& dragged, Platform::Vec2 moved) {
            DragOthers(&dragged, moved.x, moved.y);
        };
}

void EditorSelection::OnUpdate() {
    // The wave is compared first because a card that is still active does not show that the wave
    // has changed.
    if (!selected_.empty() && !OnShownWave()) selected_.clear();
    std::erase_if(selected_, [](const ObjectPrefab* w) { return !w->gameObject()->activeSelf(); });
    ShowFrames();
}

// ---- Picking ----------------------------------------------------------------------------------

bool EditorSelection::OnShownWave() const {
    return world && world->currentLevel == level_ && world->currentWave == wave_;
}

// Stamps the selection with the wave on screen, so it must run after selected_ has its new
// content. The cards are raised in list order, which leaves the primary on top.
void EditorSelection::Remember() {
    if (world) {
        level_ = world->currentLevel;
        wave_ = world->currentWave;
    }
    for (ObjectPrefab* widget : selected_)  // drawn last among the cards; the pool keeps its order
        widget->gameObject()->SetAsLastSibling();
    ShowFrames();
}

bool EditorSelection::Contains(const ObjectPrefab* widget) const {
    return std::find(selected_.begin(), selected_.end(), widget) != selected_.end();
}

void EditorSelection::Select(ObjectPrefab* widget) {
    selected_.clear();
    if (widget) selected_.push_back(widget);
    Remember();
}

void EditorSelection::Toggle(ObjectPrefab* widget) {
    if (!widget) return;
    // Cards picked on another wave go first; otherwise Remember would stamp them as picked on this
    // one.
    if (!OnShownWave()) selected_.clear();
    if (Contains(widget))
        std::erase(selected_, widget);
    else
        selected_.push_back(widget);
    Remember();
}

void EditorSelection::SelectMany(const std::vector<ObjectPrefab*>& widgets) {
    selected_ = widgets;
    Remember();
}

void EditorSelection::SelectAll() {
    if (world) SelectMany(world->ShownWidgets());
}

// Looks only at the last card: if that one was just hidden the result is nullptr, even with others
// still selected, until OnUpdate removes it and the card before it becomes the primary.
ObjectPrefab* EditorSelection::Selected() const {
    if (selected_.empty() || !OnShownWave()) return nullptr;
    ObjectPrefab* last = selected_.back();
    return last->gameObject()->activeSelf() ? last : nullptr;
}

std::vector<ObjectPrefab*> EditorSelection::All() const {
    std::vector<ObjectPrefab*> all;
    if (!world || !OnShownWave()) return all;
    // Walking the shown cards instead of selected_ gives pool order whatever the order of picking,
    // and leaves out hidden cards.
    for (ObjectPrefab* widget : world->ShownWidgets())
        if (Contains(widget)) all.push_back(widget);
    return all;
}

// ---- Frames -----------------------------------------------------------------------------------

void EditorSelection::ShowFrames() {
    // Every card of the pool: a copy taken from a selected card carries its frame along.
    if (!world) return;
    const bool here = OnShownWave();
    for (ObjectPrefab* widget : world->listPrefab)
        if (widget->nSelected) {
            const bool on = here && widget->gameObject()->activeSelf() && Contains(widget);
            if (widget->nSelected->activeSelf() != on) widget->nSelected->SetActive(on);
        }
}

// ---- Acting on the selection ------------------------------------------------------------------

namespace {

// Each card is clamped by itself, so a group pushed against an edge closes up: with the right
// limit at 900, a step of 10 takes a card at 895 only to 900, while one at 700 reaches 710. The z
// value is kept.
void MoveBy(WorldEditor& world, ObjectPrefab* widget, float dx, float dy) {
    const Platform::Vec3 at = widget->gameObject()->Position();
    Platform::Vec2 to{at.x + dx, at.y + dy};
    if (world.fieldBounds) to = KeepInside(to, *world.fieldBounds);
    widget->gameObject()->SetPosition({to.x, to.y, at.z});
}

}  // namespace

void EditorSelection::Nudge(float dx, float dy) {
    const std::vector<ObjectPrefab*> all = All();
    if (all.empty() || !world) return;
    for (ObjectPrefab* widget : all)
        MoveBy(*world, widget, dx, dy);
    // The same cards nudged again with no other step between: one step.
    const bool again = all == nudged_ && world->history.Done() == nudgeStep_;
    // If the history held 5 steps after the last nudge and holds 6 now, another command came
    // between and this nudge starts a step of its own.
    if (again)
        world->CommitAmend("moving units");
    else
        world->Commit("moving units");
    nudged_ = all;
    // Read after the commit, so that the count includes the nudge's own step.
    nudgeStep_ = world->history.Done();
}

void EditorSelection::DragOthers(const ObjectPrefab* dragged, float dx, float dy) {
    if (!world || !Contains(dragged)) return;
    // The dragged card is left out because the drag moves it already; moving it here would count
    // the distance twice.
    for (ObjectPrefab* widget : All())
        if (widget != dragged) MoveBy(*world, widget, dx, dy);
}

void EditorSelection::DeleteSelected() {
    const std::vector<ObjectPrefab*> all = All();
    if (all.empty() || !world) return;
    for (ObjectPrefab* widget : all)
        widget->OnClickX();
    // Cleared before the commit, so no deleted card is still selected when the history's callbacks
    // run.
    Select(nullptr);
    // EditorSession::OnHistory compares these labels by their text to show its toast; change them
    // in both places.
    world->Commit(all.size() == 1 ? "deleting a unit" : "deleting units");
}

void EditorSelection::DuplicateSelected() {
    const std::vector<ObjectPrefab*> all = All();
    if (all.empty() || !world) return;
    // Starts with every shown card, the originals included, so a copy does not land on its source
    // while a free spot is left. Each spot chosen is added in turn, which keeps the copies off
    // each other.
    std::vector<Platform::Vec2> taken;
    for (const ObjectPrefab* shown : world->ShownWidgets())
        taken.push_back({shown->gameObject()->Position().x, shown->gameObject()->Position().y});
    const FieldBounds bounds = world->fieldBounds.value_or(FieldBounds{-960, -540, 960, 540});
    std::vector<ObjectPrefab*> copies;
    for (ObjectPrefab* widget : all) {
        const Platform::Vec3 at = widget->gameObject()->Position();
        const Platform::Vec2 spot =
            FreeSpot(taken, {at.x, at.y}, {kCardWidth, kCardHeight}, bounds);
        taken.push_back(spot);
        ObjectPrefab* copy = world->AddEntry(widget->id, widget->type, spot);
        copy->ebTimeAppear->SetText(widget->ebTimeAppear->text);
        copy->ebTimeIdle->SetText(widget->ebTimeIdle->text);
        // The copy is switched only when AddEntry gave it a side other than the original's.
        if (widget->IsEnemy() != copy->IsEnemy()) copy->OnClickSwap();
        copies.push_back(copy);
    }
    SelectMany(copies);
    world->Commit(all.size() == 1 ? "duplicating a unit" : "duplicating units");
}

void EditorSelection::SwapSelected() {
    const std::vector<ObjectPrefab*> all = All();
    if (all.empty() || !world) return;
    for (ObjectPrefab* widget : all)
        widget->OnClickSwap();
    world->Commit("swapping a side");
}

void EditorSelection::RetimeSelected(float by) {
    const std::vector<ObjectPrefab*> all = All();
    if (all.empty() || !world) return;
    for (ObjectPrefab* widget : all) {
        if (!widget->ebTimeAppear) continue;
        const auto t = NumberFormat::ParseFloat(widget->ebTimeAppear->text);
        if (!t.ok()) continue;  // marked in its field; it keeps its text
        // Rounded to hundredths and held at 0: 1.234 plus 1 becomes 2.23, and 0.3 minus 1 becomes
        // 0. Cards held at 0 lose their distance in time to the others, so the opposite step does
        // not restore it.
        const float to = std::max(0.0f, std::round((t.value + by) * 100) / 100);
        widget->ebTimeAppear->SetText(NumberFormat::FloatGeneral(to));
    }
    world->Commit("editing a time");
}

void EditorSelection::SetTimeText(Platform::InputField* ObjectPrefab::*field,
                                  const std::string& text) {
    const std::vector<ObjectPrefab*> all = All();
    if (all.empty() || !world) return;
    // The text is written as given, without parsing; a card lacking the field is passed over.
    for (ObjectPrefab* widget : all)
        if (widget->*field) (widget->*field)->SetText(text);
    world->Commit("editing a time");
}

std::vector<Object> EditorSelection::Entries() const {
    std::vector<Object> entries;
    if (!world) return entries;
    for (const ObjectPrefab* widget : world->SortedWidgets())
        if (Contains(widget)) {
            // A card for which EntryOf gives nothing is left out, so the result can be shorter
            // than the selection.
            const std::optional<Object> entry = world->EntryOf(*widget);
            if (entry) entries.push_back(*entry);
        }
    return entries;
}

}  // namespace WorldEditor
