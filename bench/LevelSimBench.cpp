// What one battle of `kolvar level sim` costs: played in this process again and again (what a
// worker reused across battles would pay per battle) and played in a child forked for it (what
// one process per battle pays: fork, the battle, the result through a pipe, exit and wait).
// Both from a process that has read the battle's tables and skeletons once.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "campaign/LevelEconomy.h"
#include "data/AttackData.h"
#include "data/EffectData.h"
#include "data/UnitData.h"
#include "platform/engine/Resources.h"
#include "services/texts/ManagerLanguage.h"
#include "tools/SimBattle.h"

namespace {

Kolvar::SimSetup Setup() {
    if (!std::getenv("KOLVAR_RESOURCES")) Platform::Resources::SetRoot(KOLVAR_BENCH_RESOURCES);
    Kolvar::SimSetup setup;
    setup.levelFile = std::string(KOLVAR_BENCH_RESOURCES) + "/levels/levels.json";
    setup.level = 0;
    setup.strategy = Kolvar::SimStrategy::Mix;
    setup.economy = true;
    return setup;
}

void BM_SimBattleInProcess(benchmark::State& state) {
    const Kolvar::SimSetup setup = Setup();
    std::string error;
    for (auto _ : state)
        if (!Kolvar::RunSimBattle(setup, error)) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_SimBattleInProcess)->Unit(benchmark::kMillisecond);

// cold: the child forgets the tables first and reads them again, as the battle processes of a
// parent that never played a battle do.
void SimBattleForked(benchmark::State& state, bool cold) {
    const Kolvar::SimSetup setup = Setup();
    std::string error;
    Kolvar::RunSimBattle(setup, error);  // the tables and skeletons read, as in the other case
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("no pipe");
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            if (cold) {
                Kolvar::UnitData::Unload();
                Kolvar::AttackData::Unload();
                Kolvar::EffectData::Unload();
                Kolvar::LevelEconomy::Unload();
                Kolvar::ManagerLanguage::Unload();
            }
            const auto r = Kolvar::RunSimBattle(setup, error);
            const char line[] = "done\n";
            _exit(r && write(fds[1], line, sizeof line - 1) == sizeof line - 1 ? 0 : 1);
        }
        close(fds[1]);
        char buffer[16];
        while (read(fds[0], buffer, sizeof buffer) > 0) {
        }
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the child failed");
    }
}
void BM_SimBattleForked(benchmark::State& state) {
    SimBattleForked(state, false);
}
BENCHMARK(BM_SimBattleForked)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SimBattleForkedCold(benchmark::State& state) {
    SimBattleForked(state, true);
}
BENCHMARK(BM_SimBattleForkedCold)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
