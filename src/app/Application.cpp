#include "app/Application.h"

#include "app/BarracksScreen.h"
#include "app/BattleScreen.h"
#include "app/CampaignBattle.h"
#include "app/EditorScreen.h"
#include "app/HomeScreen.h"
#include "app/MapScreen.h"
#include "editor/ManagerScene.h"
#include "platform/engine/Engine.h"

namespace Kolvar {

static constexpr const char* kEmptyScene = "EmptyScene";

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
}

}  // namespace Kolvar
