#include "editor/EditorLevelFile.h"

#include <filesystem>

#include "app/BattleScreen.h"
#include "data/LevelFile.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Kolvar {

namespace {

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
    if (Platform::Files::Exists(copy)) return copy;
    const std::string shipped = ShippedLevelText();
    if (shipped.empty()) {
        Platform::Log::Warning(
            "There is no shipped level file to copy; the editor starts with "
            "one new level and saves it to " +
                copy,
            ShippedLevelFile());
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
    std::optional<std::string> told;
    if (unreadable_ && Platform::Files::StampOf(path_)) {
        const std::string kept = Platform::Files::KeepAside(path_, "unreadable");
        told = "The level file " + path_ +
               " could not be read when the editor opened it; it was kept as " + kept +
               " before saving";
        Platform::Log::Warning(*told);
    } else if (Platform::Files::Exists(path_)) {
        Platform::Files::WriteAllAtomic(BackupPath(path_), WorldEditor::LevelFile::LoadText(path_));
    }
    unreadable_ = false;
    WorldEditor::LevelFile::WriteText(path_, text);
    stamp_ = Platform::Files::StampOf(path_);
    return told;
}

}  // namespace Kolvar
