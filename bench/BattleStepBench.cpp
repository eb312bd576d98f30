// The battle step: N allied and N enemy units of the roster on the shipped battle screen (see
// BattleScenario.h), stepped on the headless backend at 1/60 s without drawing. After a warm-up
// that lets the fight settle and the pools grow, each iteration is one battle frame. Reported:
// frames per second of wall time, candidate target tests (units) and hit tests (attacks) per
// frame, heap allocations per frame (all frames, and the frames in which no pool grew), frames
// in which a pool grew, and the units alive at the end.

#include <benchmark/benchmark.h>

#include <memory>

#include "BattleScenario.h"
#include "battle/LogicGame.h"
#include "support/CountingAllocator.h"

namespace {

using KolvarBench::BattleRun;

// Seconds of battle before the timed frames: the lines meet and the pools reach their size.
constexpr int kWarmUpFrames = 60 * 30;

void BM_BattleStep(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    KolvarBench::ScenarioResources resources;
    BattleRun run(resources, perSide);
    for (int f = 0; f < kWarmUpFrames; ++f)
        run.Step();

    const KolvarBench::BattleCounts before = run.counts();
    const long allocationsBefore = KolvarTest::AllocationCount().load();
    size_t pool = run.PoolMembers();
    // Frames in which no pool grew, in them or in the frame before (a new member starts in the
    // frame after it was made), and what they allocated.
    long growthFrames = 0, quietFrames = 0, quietAllocations = 0;
    int sinceGrowth = 2;
    for (auto _ : state) {
        const long at = KolvarTest::AllocationCount().load(std::memory_order_relaxed);
        run.Step();
        const long allocated = KolvarTest::AllocationCount().load(std::memory_order_relaxed) - at;
        // Bookkeeping of the benchmark only: a few loads, no allocation.
        const size_t now = run.PoolMembers();
        sinceGrowth = now != pool ? 0 : sinceGrowth + 1;
        growthFrames += now != pool;
        pool = now;
        if (sinceGrowth > 1) {
            ++quietFrames;
            quietAllocations += allocated;
        }
    }
    const long allocations = KolvarTest::AllocationCount().load() - allocationsBefore;
    const long alive = run.Alive(false) + run.Alive(true);

    const auto frames = static_cast<double>(state.iterations());
    const KolvarBench::BattleCounts& after = run.counts();
    state.SetItemsProcessed(state.iterations());  // items: battle frames
    state.counters["target_tests_per_frame"] =
        static_cast<double>(after.targetTests - before.targetTests) / frames;
    state.counters["hit_tests_per_frame"] =
        static_cast<double>(after.hitTests - before.hitTests) / frames;
    state.counters["hits_per_frame"] = static_cast<double>(after.hits - before.hits) / frames;
    state.counters["deaths_per_frame"] = static_cast<double>(after.deaths - before.deaths) / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["quiet_allocs_per_frame"] =
        quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0;
    state.counters["pool_growth_frames"] = static_cast<double>(growthFrames);
    state.counters["pool_members"] = static_cast<double>(pool);
    state.counters["alive_at_end"] = static_cast<double>(alive);
    state.counters["core_hp_ok"] =
        run.game().coreAlly->hp > 0 && run.game().coreEnemy->hp > 0 ? 1 : 0;
}
BENCHMARK(BM_BattleStep)
    ->ArgName("per_side")
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(1000)
    ->Iterations(3000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
// The large fields: fewer timed frames, each of them long.
BENCHMARK(BM_BattleStep)
    ->ArgName("per_side")
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(600)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
