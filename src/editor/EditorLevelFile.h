#pragma once
// The level file the editor edits when none is given: a per-user copy of the shipped level file
// in the persistent data folder, made on first use.

#include <optional>
#include <string>
#include <vector>

#include "data/Level.h"
#include "platform/engine/Files.h"

namespace Kolvar {

// The file name of the per-user copy of the shipped level file in the persistent data folder.
constexpr const char* kEditorLevelFileName = "levels.json";

// The level file the editor edits: `given` when it is not empty; otherwise the per-user copy
// of the shipped level file in the persistent data folder, copied there on first use (the
// shipped file itself is never written). Without a shipped file there is nothing to copy and
// the editor starts with one new level. Throws Platform::IoError when the copy cannot be made.
std::string EditorLevelFile(const std::string& given);
// The path of the per-user copy (whether or not it exists).
std::string EditorLevelCopyPath();

// What the editor knows of its level file on disk, so that a save loses nothing: a file that
// could not be read is kept aside before the first save over it, every save keeps the version
// before it as <path>.bak, and a file changed on disk since the editor read or saved it is
// noticed before it is saved over.
class EditorFileGuard {
  public:
    // After the editor read path: readable is false when a file was there and could not be
    // read (the editor then starts with a new level).
    void NoteRead(const std::string& path, bool readable);
    // True when the file is no longer the one read or last saved: another editor saved it, or
    // it was changed, made or removed by other hands.
    bool ChangedOnDisk() const;
    // Writes levels to the file: first the unreadable file is moved aside (once, with a
    // warning), then the new text replaces the file atomically, the version replaced staying as
    // <path>.bak. Returns where the unreadable file was kept, or nothing. Throws
    // Platform::IoError, and std::invalid_argument for a value the file cannot hold (before
    // anything changes), as LevelFile::Save does.
    std::optional<std::string> Save(const std::vector<WorldEditor::Level>& levels);

    // The backup's path for a level file path.
    static std::string BackupPath(const std::string& path) { return path + ".bak"; }

  private:
    std::string path_;
    bool unreadable_ = false;
    std::optional<Platform::Files::Stamp> stamp_;  // the file as read or last saved
};

}  // namespace Kolvar
