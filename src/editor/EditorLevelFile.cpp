#include "editor/EditorLevelFile.h"

#include <filesystem>

#include "data/LevelFile.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Kolvar {

namespace {

// An empty result stands for a missing shipped file, so a shipped file with no text is treated the
// same way.
std::string ShippedLevelText() {
    const std::string shipped = ShippedLevelFile();
    return Platform::Resources::PathExists(shipped) ? WorldEditor::LevelFile::LoadText(shipped)
                                                    : std::string();
}

}  // namespace

std::string EditorLevelCopyPath() {
    return (std::filesystem::path(Platform::Files::PersistentDataPath()) / kEditorLevelFileName)
        .string();
}

std::string EditorLevelFile(const std::string& given) {
    if (!given.empty()) return given;
    const std::string copy = EditorLevelCopyPath();
    // An existing copy wins over the shipped file, which keeps earlier edits from being
    // overwritten.
    if (Platform::Files::Exists(copy)) return copy;
    const std::string shipped = ShippedLevelText();
    if (shipped.empty()) {
        Platform::Log::Warning(
            "There is no shipped level file to copy; the editor starts with "
            "one new level and saves it to " +
                copy,
            ShippedLevelFile());
        // The path is returned although no file is there yet; the first save creates it.
        return copy;
    }
    Platform::Files::WriteAllAtomic(copy, shipped);
    Platform::Log::Info("The shipped level file was copied to " + copy + " for editing");
    return copy;
}

void EditorFileGuard::NoteRead(const std::string& path, bool readable) {
    path_ = path;
    unreadable_ = !readable;
    stamp_ = Platform::Files::StampOf(path);
}

bool EditorFileGuard::ChangedOnDisk() const {
    return Platform::Files::StampOf(path_) != stamp_;
}

std::optional<std::string> EditorFileGuard::Save(const std::vector<WorldEditor::Level>& levels) {
    // The text first: a value the file cannot hold stops the save before anything moves.
    const std::string text = WorldEditor::LevelFile::GetJson(levels);
    // The version replaced stays as the backup (none the first time); a file that could not be
    // read is kept under a name of its own instead, which it takes only once the new file is
    // whole on disk (a failed save leaves it where it was).
    std::optional<std::string> kept;
    if (unreadable_ && Platform::Files::Exists(path_))
        kept = Platform::Files::AsideName(path_, "unreadable");
    WorldEditor::LevelFile::WriteText(path_, text, kept.value_or(BackupPath(path_)));
    if (kept)
        Platform::Log::Warning("The level file " + path_ +
                               " could not be read when the editor opened it; it was kept as " +
                               *kept + " when saving");
    unreadable_ = false;
    stamp_ = Platform::Files::StampOf(path_);
    return kept;
}

}  // namespace Kolvar
