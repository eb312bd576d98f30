#include "app/Application.h"

#include "app/BarracksScreen.h"
#include "app/BattleResources.h"
#include "app/BattleScreen.h"
#include "app/CampaignBattle.h"
#include "app/EditorScreen.h"
#include "app/HomeScreen.h"
#include "app/MapScreen.h"
#include "campaign/CampaignFlow.h"
#include "editor/ManagerScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "services/texts/ManagerLanguage.h"

namespace Kolvar {

static constexpr const char* kEmptyScene = "EmptyScene";

// The screen build builds, or the cannot-start screen when the text table cannot be loaded.
static Platform::Engine::SceneBuilder NeedingTexts(Platform::Engine::SceneBuilder build) {
    return [build = std::move(build)](Platform::Scene& scene) {
        if (const std::string problem = ManagerLanguage::LoadProblem(); !problem.empty()) {
            Platform::Log::Warning("the game cannot start", problem);
            BuildCannotStartScreen(scene, problem);
            return;
        }
        build(scene);
    };
}

void RegisterScreens(Platform::Engine& engine, const std::string& levelFile, bool campaign) {
    engine.RegisterScene(kEmptyScene, [](Platform::Scene& scene) { scene.CreateObject("Root"); });
    if (campaign) {
        // A level file given plays in the battle too (the window's --level-file).
        engine.RegisterScene(ManagerScene::BATTLE_SCENE, [levelFile](Platform::Scene& scene) {
            BuildBattleScreen(scene, levelFile);
            BuildCampaignBattle(scene);
        });
    } else {
        RegisterBattleScreen(engine, levelFile);
    }
    RegisterEditorScreen(engine, levelFile);
    RegisterHomeScreen(engine);
    RegisterMapScreen(engine);
    RegisterBarracksScreen(engine);
    // Every screen shows texts of the table: without a readable one, each shows why instead.
    for (const char* name : {ManagerScene::BATTLE_SCENE, ManagerScene::EDITOR_SCENE,
                             Campaign::HOME_SCENE, Campaign::MAP_SCENE, Campaign::BARRACKS_SCENE})
        engine.RegisterScene(name, NeedingTexts(engine.SceneBuilderOf(name)));
}

}  // namespace Kolvar
