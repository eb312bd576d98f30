#pragma once
// EditorSelection: the card the designer works on. A press on a card, a row of the entry list,
// a marker of the timeline or a finding of the checks selects it; the selected card shows its
// frame and is raised above the others. The inspector and the shortcuts (Delete, Ctrl+D, the
// arrows) act on it.

#include <functional>

#include "editor/ObjectPrefab.h"
#include "platform/engine/Component.h"

namespace WorldEditor {

class WorldEditor;

class EditorSelection : public Platform::ComponentBase<EditorSelection> {
  public:
    WorldEditor* world = nullptr;  // set with the screen

    // Selects a card (nullptr: none): its frame shows and it is drawn above the others.
    void Select(ObjectPrefab* widget);
    // The selected card while it is shown, else nullptr.
    ObjectPrefab* Selected() const;
    // Moves the selected card by (dx, dy) within the field and records the move.
    void Nudge(float dx, float dy);
    // Deletes the selected card (its X button) and records it.
    void DeleteSelected();
    // Adds a copy of the selected card at a free spot near it, selects it and records it.
    void DuplicateSelected();

    // Lets every card of the editor's pool select itself when pressed.
    void OnStart() override;
    // Forgets a card that was hidden (deleted, or another wave shown).
    void OnUpdate() override;

    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    void ShowFrame(ObjectPrefab* widget, bool shown);
    ObjectPrefab* selected_ = nullptr;
};

}  // namespace WorldEditor
