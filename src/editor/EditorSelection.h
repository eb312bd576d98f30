#pragma once
// EditorSelection: the cards the designer works on. A press on a card, a row of the entry list,
// a marker of the timeline or a finding of the checks selects it; Shift or Ctrl with the press
// adds it to the selection (or takes it out again), a box dragged over empty field selects the
// cards inside it, and Ctrl+A every card of the wave. The selected cards show their frame and
// are raised above the others; the last one picked is the primary (the inspector's and the
// entry list's). The inspector and the shortcuts (Delete, Ctrl+D, the arrows) act on them all,
// each command one undo step. Showing another wave or level clears the selection.
//
// Sections: picking, acting on the selection, frames.

#include <string>
#include <vector>

#include "data/Object.h"
#include "editor/ObjectPrefab.h"
#include "platform/engine/Component.h"

namespace WorldEditor {

class WorldEditor;

class EditorSelection : public Platform::ComponentBase<EditorSelection> {
  public:
    WorldEditor* world = nullptr;  // set with the screen

    // --- Picking ---
    // Selects only this card (nullptr: none): its frame shows and it is drawn above the others.
    void Select(ObjectPrefab* widget);
    // Adds the card to the selection as its primary, or takes it out when it is in it.
    void Toggle(ObjectPrefab* widget);
    // Selects these cards, the last one the primary.
    void SelectMany(const std::vector<ObjectPrefab*>& widgets);
    // Every card of the wave on screen.
    void SelectAll();
    // The primary card while it is shown on the wave it was picked on, else nullptr.
    ObjectPrefab* Selected() const;
    // Every selected card still shown on that wave, in pool order (the collection order).
    std::vector<ObjectPrefab*> All() const;
    bool Contains(const ObjectPrefab* widget) const;

    // --- Acting on the selection, each one undo step ---
    // Moves the selected cards by (dx, dy), each kept within the field. Nudges following each
    // other on the same cards make one step.
    void Nudge(float dx, float dy);
    // Moves the other selected cards along with one being dragged by (dx, dy).
    void DragOthers(const ObjectPrefab* dragged, float dx, float dy);
    void DeleteSelected();
    // Adds a copy of each selected card at a free spot near it and selects the copies.
    void DuplicateSelected();
    // Switches the side of every selected card.
    void SwapSelected();
    // Adds `by` seconds to every selected card's appearance time (not below 0).
    void RetimeSelected(float by);
    // Sets one time field (appearance or idle) of every selected card to this text.
    void SetTimeText(Platform::InputField* ObjectPrefab::*field, const std::string& text);
    // The selected cards' entries, in the entry list's order (what Ctrl+C copies).
    std::vector<Object> Entries() const;

    // Lets every card of the editor's pool select itself when pressed.
    void OnStart() override;
    // Forgets cards that were hidden (deleted, or another wave shown) and keeps the frames on
    // exactly the selected cards.
    void OnUpdate() override;

    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    bool OnShownWave() const;
    void Remember();
    void ShowFrames();
    std::vector<ObjectPrefab*> selected_;  // the primary last
    int level_ = -1, wave_ = -1;           // where they were picked
    size_t nudgeStep_ = 0;                 // the history's step count after the last nudge
    std::vector<ObjectPrefab*> nudged_;    // the cards it moved
};

}  // namespace WorldEditor
