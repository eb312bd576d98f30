#pragma once
// The level file the editor edits when none is given: a per-user copy of the shipped level file
// in the persistent data folder, made on first use.

#include <string>

namespace Kolvar {

// The file name of the per-user copy of the shipped level file in the persistent data folder.
constexpr const char* kEditorLevelFileName = "levels.json";

// The level file the editor edits: `given` when it is not empty; otherwise the per-user copy
// of the shipped level file in the persistent data folder, copied there on first use (the
// shipped file itself is never written). Without a shipped file there is nothing to copy and
// the editor starts with one new level. Throws Platform::IoError when the copy cannot be made.
std::string EditorLevelFile(const std::string& given);

}  // namespace Kolvar
