// A battle without a window: the battle screen on the headless backend, a tap on a spawn button
// every two seconds of battle clock, stepped at 1/60 s until the battle ends or two minutes of
// battle clock pass. Resources come from KOLVAR_RESOURCES or the folder beside the game.
//
//     build/release/examples/example_headless_battle [LEVEL_FILE]

#include <iostream>
#include <string>

#include "app/BattleScreen.h"
#include "battle/BtnSpawn.h"
#include "battle/LogicGame.h"
#include "battle/Unit.h"
#include "editor/ManagerScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/headless/HeadlessBackend.h"

int main(int argc, char** argv) {
    Platform::Engine engine;
    Platform::HeadlessBackend backend(engine);  // a fixed 1/60 s step, no display
    Kolvar::RegisterBattleScreen(engine, argc > 1 ? argv[1] : "");
    Platform::Random::InitState(7);
    engine.LoadSceneNow(Kolvar::ManagerScene::BATTLE_SCENE);
    Kolvar::LogicGame* game = Kolvar::FindBattle(engine.scene());
    if (!game) return 1;

    float nextTap = 1;
    size_t button = 0;
    do {
        backend.Step();
        if (game->PLAYING && game->timer > nextTap && !game->listBtnSpawn.empty()) {
            // Taps go through the spawn buttons, as a player's do.
            game->listBtnSpawn[button++ % game->listBtnSpawn.size()]->OnClickSpawn();
            nextTap += 2;
        }
    } while ((game->PLAYING || game->timer == 0) && game->timer < 120);

    // The battle stops when a core falls or every enemy wave is beaten.
    const bool allyStands = !game->listAlly.empty() && !game->listAlly[0]->IsDead();
    const char* outcome = game->PLAYING ? "no winner yet"
                          : allyStands  ? "the player wins"
                                        : "the enemy wins";
    std::cout << "after " << game->timer << " s of battle: " << outcome << "; "
              << game->listAlly.size() - 1 << " allied units stand, " << game->listEnemy.size() - 1
              << " enemy units\n";
    return 0;
}
