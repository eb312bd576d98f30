/*
 * Turns campaign choices into scene changes. PlayLevel leaves its request in ManagerScene's static
 * fields, and LevelBeingBuilt reads the level back from them while the next screen is built.
 */
#include "campaign/CampaignFlow.h"

#include <optional>

#include "campaign/CampaignRules.h"
#include "data/LevelFile.h"
#include "editor/ManagerScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "services/storage/SaveData.h"

namespace Kolvar::Campaign {

// Loads and parses the whole file on every call, so keep the result rather than asking each frame.
int LevelCount() {
    const std::string path = ShippedLevelFile();
    try {
        std::optional<std::vector<WorldEditor::Level>> levels =
            WorldEditor::LevelFile::Read(WorldEditor::LevelFile::LoadText(path));
        if (levels) return static_cast<int>(levels->size());
        Platform::Log::Error("The level file " + path + " cannot be read as a level list");
    } catch (const Platform::IoError& e) {
        Platform::Log::Error("The level file cannot be read", e.what());
    }
    return 0;
}

void PlayLevel(int level) {
    // Marks the request as present; without it LevelBeingBuilt would ignore Level and use the
    // player's record.
    ManagerScene::IsTest = true;
    ManagerScene::Level = level;
    ManagerScene::Wave = 0;
    ManagerScene::EditorLoadPath = ShippedLevelFile();
    ManagerScene::FromEditor = false;
    Open(ManagerScene::BATTLE_SCENE);
}

int LevelBeingBuilt() {
    if (ManagerScene::IsTest) return ManagerScene::Level;
    // With 10 levels, a record at 12 gives level 9; an unreadable file counts 0 levels and gives
    // level 0.
    return LevelToOpen(SaveData::Instance().lv, LevelCount());
}

void Open(const std::string& scene) {
    if (Platform::Engine* engine = Platform::Engine::Current()) engine->LoadScene(scene);
}

}  // namespace Kolvar::Campaign
