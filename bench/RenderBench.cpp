// Rendering: one 1920 x 1080 frame of the battle screen with 200 units (the battle scenario at
// 100 a side, after its warm-up) drawn by the software renderer on a canvas in memory, and the
// building of that frame's draw list. Between timed frames the battle steps on, so each frame
// draws what a player would see: new damage numbers, bars and attacks included.

#include <benchmark/benchmark.h>

#ifdef KOLVAR_BENCH_WITH_SDL

#include "BattleScenario.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/ui/DrawList.h"

namespace {

constexpr int kUnitsPerSide = 100;
constexpr int kWarmUpFrames = 60 * 10;

void BM_RenderBattleFrame(benchmark::State& state) {
    KolvarBench::ScenarioResources resources;
    KolvarBench::BattleRun run(resources, kUnitsPerSide);
    for (int f = 0; f < kWarmUpFrames; ++f)
        run.Step();
    Platform::SoftwareCanvas canvas(1920, 1080);
    Platform::RenderDrawList(run.engine().BuildDrawList(), canvas);  // pictures, shapes, font
    size_t items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        run.Step();
        const Platform::DrawList& list = run.engine().BuildDrawList();
        items += list.items.size();
        state.ResumeTiming();
        Platform::RenderDrawList(list, canvas);
    }
    state.counters["draw_items"] =
        static_cast<double>(items) / static_cast<double>(state.iterations());
    state.counters["units"] = run.Alive(false) + run.Alive(true);
}
BENCHMARK(BM_RenderBattleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildBattleDrawList(benchmark::State& state) {
    KolvarBench::ScenarioResources resources;
    KolvarBench::BattleRun run(resources, kUnitsPerSide);
    for (int f = 0; f < kWarmUpFrames; ++f)
        run.Step();
    for (auto _ : state) {
        const Platform::DrawList& list = run.engine().BuildDrawList();
        benchmark::DoNotOptimize(&list);
    }
}
BENCHMARK(BM_BuildBattleDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

#endif  // KOLVAR_BENCH_WITH_SDL
