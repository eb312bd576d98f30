#pragma once
// EditHistory: the editor's undo and redo. Every change is one step holding the level list and
// the level and wave on screen before and after it, so that undoing and redoing give back the
// records exactly, whatever the command (a drag, a typed time, adding, deleting or swapping a
// unit, the wave and level commands, a paste, the enemy health). The history also knows
// whether the levels differ from what was last saved (the unsaved marker).
//
// Sections: the state, recording, undo and redo, saved or not.

#include <cstddef>
#include <string>
#include <vector>

#include "data/Level.h"

namespace WorldEditor {

// What a step gives back: the levels and the level and wave on screen (zero-based).
struct EditorState {
    std::vector<Level> levels;
    int level = 0;
    int wave = 0;
    bool operator==(const EditorState&) const = default;
};

class EditHistory {
  public:
    // Steps kept; the oldest goes when a new one would make more.
    static constexpr size_t kLimit = 200;

    // --- Recording ---
    // Starts a history at this state, with nothing to undo, the state counting as saved.
    void Reset(EditorState present);
    // The state after the last step recorded, undone or redone.
    const EditorState& Present() const { return present_; }
    // Records the change from the present state to `after` as a step named `name`, when the
    // levels differ; the steps that were undone are dropped. When only the level or wave on
    // screen changed, it follows them without a step. Returns true when a step was recorded.
    bool Record(std::string name, EditorState after);
    // Folds the change from the present state to `after` into the last step (a held arrow key
    // is one move), when that step is the last one done and nothing was undone; else records
    // it as Record does. Returns true when the levels changed.
    bool Amend(std::string name, EditorState after);
    // Steps done so far (grows with every step recorded; to notice that another came between).
    size_t Done() const { return done_; }

    // --- Undo and redo ---
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // The name of the step Undo (Redo) would take back (bring again); "" when none.
    std::string UndoName() const;
    std::string RedoName() const;
    // Takes the last step back; returns the state before it, now the present. Throws
    // std::logic_error when there is nothing to undo.
    const EditorState& Undo();
    // Brings the last undone step again; returns the state after it. Throws std::logic_error
    // when there is nothing to redo.
    const EditorState& Redo();

    // --- Saved or not ---
    // The present levels are what the file now holds.
    void MarkSaved();
    // True when the present levels differ from those last saved (or read at the start).
    bool Unsaved() const { return present_.levels != saved_; }
    // True when these levels are what was last saved (or read at the start).
    bool IsSaved(const std::vector<Level>& levels) const { return levels == saved_; }

  private:
    struct Step {
        std::string name;
        EditorState before, after;
    };
    std::vector<Step> steps_;
    size_t done_ = 0;  // steps_[0, done_) are done; the rest were undone
    EditorState present_;
    std::vector<Level> saved_;
};

}  // namespace WorldEditor
