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

std::string EditorLevelFile(const std::string& given) {
    if (!given.empty()) return given;
    const std::string copy =
        (std::filesystem::path(Platform::Files::PersistentDataPath()) / kEditorLevelFileName)
            .string();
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

}  // namespace Kolvar
