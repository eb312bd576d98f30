// The shipped battle screen drawn by the software renderer: 200 units of every kind spread over
// the field, with the backdrop, bars and buttons, as one 1920 x 1080 frame. Measures building
// the draw list and drawing it.

#ifdef KOLVAR_BENCH_WITH_SDL

#include <benchmark/benchmark.h>

#include "BattleScenario.h"
#include "app/BattleScreen.h"
#include "battle/LogicGame.h"
#include "battle/Unit.h"
#include "editor/ManagerScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/ui/DrawList.h"
#include "services/ManagerGame.h"
#include "services/SaveData.h"

namespace {

void BM_BattleFrame200Units(benchmark::State& state) {
    Platform::Engine engine;
    Platform::HeadlessBackend backend(engine);
    // The shipped resources, where the game finds them (KOLVAR_RESOURCES or the checkout's
    // folder), wherever the benchmark is started from.
    Platform::Resources::SetRoot(KolvarBench::ShippedResources());
    Kolvar::RegisterBattleScreen(engine);
    Kolvar::SaveData::Instance().lv = 0;
    Platform::Random::InitState(3);
    engine.LoadSceneNow(Kolvar::ManagerScene::BATTLE_SCENE);
    backend.Step();
    Kolvar::LogicGame* game = Kolvar::FindBattle(engine.scene());
    if (!game || !game->PLAYING) {
        state.SkipWithError("the battle did not start");
        return;
    }
    for (int i = 0; i < state.range(0); ++i)
        game->OnClickSpawn(1 + i % 8);
    backend.Run(3);
    // Spread them over the field, 20 a row, and hold the battle still.
    for (size_t i = 1; i < game->listAlly.size(); ++i) {
        const float x = -700 + static_cast<float>((i - 1) % 20) * 75;
        const float y = -280 + static_cast<float>((i - 1) / 20) * 60;
        game->listAlly[i]->gameObject()->SetLocalPosition({x, y, y});
    }
    Kolvar::ManagerGame::TIME_SCALE = 0;
    backend.Step();
    Platform::SoftwareCanvas canvas;
    size_t items = 0;
    for (auto _ : state) {
        const Platform::DrawList& list = engine.BuildDrawList();
        items = list.items.size();
        Platform::RenderDrawList(list, canvas);
    }
    Kolvar::ManagerGame::TIME_SCALE = 1;
    Platform::Resources::SetRoot("");
    state.counters["units"] = static_cast<double>(game->listAlly.size() - 1);
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_BattleFrame200Units)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

#endif
