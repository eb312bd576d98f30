/*
 * Keeps one card of the editor's pool as the selected one and runs the commands that act on it.
 * Presses reach Select through the handler bound in OnStart, and the commands fetch the card
 * through Selected, which hides a card that is no longer active. Nudge, DeleteSelected and
 * DuplicateSelected each change the card first and then call world->Commit.
 */
#include "editor/EditorSelection.h"

#include "editor/LevelChecks.h"
#include "editor/LevelManager.h"
#include "editor/WorldEditor.h"
#include "platform/engine/GameObject.h"

namespace WorldEditor {

void EditorSelection::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(world);
    visit(selected_);
}

void EditorSelection::OnStart() {
    if (!world) return;
    // Binds the pool as it stands now, so listPrefab must be filled before this runs.
    for (ObjectPrefab* widget : world->listPrefab)
        widget->onPressed = [this](ObjectPrefab& pressed) { Select(&pressed); };
}

void EditorSelection::OnUpdate() {
    // Dropping the card also takes its frame off; otherwise a pooled card shown again later would
    // come back selected.
    if (selected_ && !selected_->gameObject()->activeSelf()) Select(nullptr);
}

ObjectPrefab* EditorSelection::Selected() const {
    // A card can be hidden between two updates, so its state is checked here as well.
    return selected_ && selected_->gameObject()->activeSelf() ? selected_ : nullptr;
}

void EditorSelection::ShowFrame(ObjectPrefab* widget, bool shown) {
    if (widget && widget->nSelected) widget->nSelected->SetActive(shown);
}

void EditorSelection::Select(ObjectPrefab* widget) {
    if (selected_ != widget) ShowFrame(selected_, false);
    selected_ = widget;
    if (!widget) return;
    ShowFrame(widget, true);
    // Drawn last among the cards; the pool's order, which is the collection order, stays.
    widget->gameObject()->SetAsLastSibling();
}

void EditorSelection::Nudge(float dx, float dy) {
    ObjectPrefab* widget = Selected();
    if (!widget || !world) return;
    Platform::Vec3 at = widget->gameObject()->Position();
    Platform::Vec2 to{at.x + dx, at.y + dy};
    if (world->fieldBounds) to = KeepInside(to, *world->fieldBounds);
    // Only x and y move; z is carried over.
    widget->gameObject()->SetPosition({to.x, to.y, at.z});
    world->Commit("moving a unit");
}

void EditorSelection::DeleteSelected() {
    ObjectPrefab* widget = Selected();
    if (!widget || !world) return;
    widget->OnClickX();
    Select(nullptr);
    world->Commit("deleting a unit");
}

void EditorSelection::DuplicateSelected() {
    ObjectPrefab* widget = Selected();
    if (!widget || !world) return;
    const Platform::Vec3 at = widget->gameObject()->Position();
    std::vector<Platform::Vec2> taken;
    for (const ObjectPrefab* shown : world->ShownWidgets())
        taken.push_back({shown->gameObject()->Position().x, shown->gameObject()->Position().y});
    // Without bounds, a 1920 by 1080 rectangle around the origin is searched.
    const FieldBounds bounds = world->fieldBounds.value_or(FieldBounds{-960, -540, 960, 540});
    const Platform::Vec2 spot = FreeSpot(taken, {at.x, at.y}, {kCardWidth, kCardHeight}, bounds);
    ObjectPrefab* copy = world->AddEntry(widget->id, widget->type, spot);
    copy->ebTimeAppear->SetText(widget->ebTimeAppear->text);
    copy->ebTimeIdle->SetText(widget->ebTimeIdle->text);
    // The swap is a toggle, so it runs only when the sides differ.
    if (widget->IsEnemy() != copy->IsEnemy()) copy->OnClickSwap();
    Select(copy);
    // One Commit after the times and the side are set, so the history records the finished copy.
    world->Commit("duplicating a unit");
}

}  // namespace WorldEditor
