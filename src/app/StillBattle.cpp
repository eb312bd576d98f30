/*
 * Loads the battle, spawns units through the game's click handler, lays them out in a grid and
 * stops the clock. The clock stops only after the spawned units have had their run of the backend.
 */
#include "app/StillBattle.h"

#include "app/BattleScreen.h"
#include "battle/LogicGame.h"
#include "battle/Unit.h"
#include "editor/ManagerScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/headless/HeadlessBackend.h"
#include "services/lifecycle/ManagerGame.h"
#include "services/storage/SaveData.h"

namespace Kolvar {

LogicGame* StartStillBattle(Platform::Engine& engine, int units) {
    Platform::HeadlessBackend backend(engine);
    SaveData::Instance().lv = 0;
    Platform::Random::InitState(3);
    engine.LoadSceneNow(ManagerScene::BATTLE_SCENE);
    backend.Step();
    LogicGame* game = FindBattle(engine.scene());
    if (!game || !game->PLAYING) return nullptr;
    for (int i = 0; i < units; ++i)
        game->OnClickSpawn(1 + i % 8);
    backend.Run(3);
    // Spread them over the field, 20 a row, and hold the battle still.
    for (size_t i = 1; i < game->listAlly.size(); ++i) {
        // Entry 0 keeps its place, so the grid counts from i - 1, and the integer division picks
        // the line: i = 22 lands at x -625, y -220.
        const float x = -700 + static_cast<float>((i - 1) % 20) * 75;
        const float y = -280 + static_cast<float>((i - 1) / 20) * 60;
        game->listAlly[i]->gameObject()->SetLocalPosition({x, y, y});
    }
    ManagerGame::TIME_SCALE = 0;
    backend.Step();
    return game;
}

}  // namespace Kolvar
