#pragma once
// EditorCarry: what the editor's screen hands on to itself across a test battle, which rebuilds
// the screen: the undo history (with the edits on screen, also those not saved), the selection,
// and the clipboards (copied units, the copied wave). The screen's registration owns one, so
// it lives as long as the screen can be opened, and no longer.

#include <string>
#include <vector>

#include "data/Object.h"
#include "editor/CopiedWave.h"
#include "editor/EditHistory.h"

namespace WorldEditor {

struct EditorCarry {
    bool waiting = false;             // handed on when a test battle started; taken at the return
    EditHistory history;              // its present is what the screen showed
    std::vector<int> selected;        // the selected cards' places in the wave (pool order)
    std::vector<Object> copiedUnits;  // what Ctrl+C copied from a selection
    bool unitsCopied = false;         // the last copy was of units (else of the wave)
    CopiedWave waveCopied;
    std::string path;  // the level file opened in the editor, when another than its own
};

}  // namespace WorldEditor
