#pragma once
// SimPool: the battle processes of `kolvar level sim`, reused across battles. Each process
// reads a battle's number from its orders, plays the battle (SimBattle.h) and answers with one
// line, until its orders end; the pool gives each process its next battle as it answers. A
// battle that crashes its process ends that process's answers without a line: the pool reports
// that battle as failed and plays no more battles in that process.

#include <signal.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/SimBattle.h"

namespace Kolvar {

// What came of one battle: its result, or why there is none.
struct SimAnswer {
    std::uint64_t index = 0;
    SimSetup setup;
    std::optional<SimResult> result;
    std::string error;  // "level 2: ..." or "the battle process of level 2, mix, seed 3 failed"
};

class SimPool {
  public:
    using SetupOf = std::function<SimSetup(std::uint64_t index)>;

    // Starts up to width processes (no more than there are battles) and gives each a battle;
    // throws std::runtime_error when the system gives no process or pipe.
    SimPool(SetupOf setupOf, std::uint64_t count, int width);
    ~SimPool();
    SimPool(const SimPool&) = delete;
    SimPool& operator=(const SimPool&) = delete;

    // Waits for the next battle to end and gives the one that answered its next battle (unless
    // Stop was called); nothing once no battle is under way.
    std::optional<SimAnswer> Next();
    // No battle is started after those under way.
    void Stop() { stopped_ = true; }

  private:
    struct Worker {
        pid_t pid = 0;
        int orders = -1;   // battle numbers, written here
        int answers = -1;  // answer lines, read here
        std::optional<std::uint64_t> job;
        std::string answer;  // what came of the current answer so far
    };
    void Start();
    void Give(Worker& w);
    void End(Worker& w);
    // Reads what a busy process answered: its battle's answer once the battle is over.
    std::optional<SimAnswer> Collect(Worker& w);

    SetupOf setupOf_;
    // A process that dies between two battles must fail its write of the next order, not end
    // this one with SIGPIPE: ignored while the pool lives, as it was before after.
    struct sigaction oldPipe_ {};
    std::uint64_t count_, next_ = 0;
    bool stopped_ = false;
    std::vector<Worker> workers_;
};

}  // namespace Kolvar
