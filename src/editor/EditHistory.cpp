/*
 * Keeps undo steps as pairs of whole states, with done_ marking where the undone ones begin. Undo
 * and redo move that mark by one and copy a stored state into present_, the state new recordings
 * are compared with.
 */
#include "editor/EditHistory.h"

#include <stdexcept>
#include <utility>

namespace WorldEditor {

// ---- Recording --------------------------------------------------------------------------------

void EditHistory::Reset(EditorState present) {
    steps_.clear();
    done_ = 0;
    present_ = std::move(present);
    saved_ = present_.levels;
}

bool EditHistory::Record(std::string name, EditorState after) {
    if (after.levels == present_.levels) {
        present_.level = after.level;
        present_.wave = after.wave;
        return false;
    }
    // Undone steps go before the limit is tested, so they cannot push out an old one: with five
    // steps and two undone, three remain and the new one is the fourth.
    steps_.resize(done_);
    if (steps_.size() >= kLimit) steps_.erase(steps_.begin());
    steps_.push_back({std::move(name), present_, after});
    done_ = steps_.size();
    present_ = std::move(after);
    return true;
}

bool EditHistory::Amend(std::string name, EditorState after) {
    if (done_ == 0 || done_ != steps_.size() || steps_.back().name != name)
        return Record(std::move(name), std::move(after));
    if (after.levels == present_.levels) return false;
    // The step's before is left alone, so one undo takes back the whole run of amended changes.
    steps_.back().after = after;
    present_ = std::move(after);
    return true;
}

// ---- Undo and redo ----------------------------------------------------------------------------

std::string EditHistory::UndoName() const {
    return CanUndo() ? steps_[done_ - 1].name : std::string();
}

std::string EditHistory::RedoName() const {
    return CanRedo() ? steps_[done_].name : std::string();
}

const EditorState& EditHistory::Undo() {
    if (!CanUndo()) throw std::logic_error("there is nothing to undo");
    // Lowered first, so that done_ indexes the step being undone; Redo reads its step before
    // raising it.
    --done_;
    present_ = steps_[done_].before;
    return present_;
}

const EditorState& EditHistory::Redo() {
    if (!CanRedo()) throw std::logic_error("there is nothing to redo");
    present_ = steps_[done_].after;
    ++done_;
    return present_;
}

// ---- Saved or not -----------------------------------------------------------------------------

void EditHistory::MarkSaved() {
    saved_ = present_.levels;
}

}  // namespace WorldEditor
