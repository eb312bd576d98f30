// A run without a data folder keeps its data in a folder of its own under TMPDIR, and nothing it
// makes there outlives it: not after a battle, not after level sim (whose battle processes end
// with _exit), not after it was killed with SIGKILL mid-run.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/CaseFolder.h"

namespace fs = std::filesystem;

namespace {

size_t Entries(const fs::path& dir) {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// Waits up to 10 s for the folder to be empty (a killed run's watcher removes it after the run).
bool EmptiesSoon(const fs::path& dir) {
    for (int i = 0; i < 200 && Entries(dir) > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return Entries(dir) == 0;
}

TEST(TemporaryFolder, NothingARunMakesThereOutlivesItKilledOrNot) {
    const fs::path tmp = KolvarTest::CaseFolder("kolvar-tmp-");
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    const std::string env =
        "env -u KOLVAR_DATA_DIR TMPDIR='" + tmp.string() + "' KOLVAR_QUIET_LOG=1 ";
    const std::string exe = std::string("'") + KOLVAR_KOLVAR_EXE + "' ";
    const std::string levels = KOLVAR_SOURCE_DIR "/resources/levels/levels.json";
    const struct {
        std::string args;
        bool kill;  // killed with SIGKILL once its folder is there
    } cases[] = {
        {"--headless --frames 30", false},
        {"level sim " + levels + " --seeds 2 --jobs 4", false},
        {"--headless --soak 30", true},
        {"level sim " + levels + " --seeds 5000", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string command = "exec " + env + exe + c.args + " >/dev/null 2>&1";
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            setpgid(0, 0);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        if (c.kill) {
            for (int i = 0; i < 200 && Entries(tmp) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            EXPECT_EQ(Entries(tmp), 1u);  // its data folder, while it runs
            kill(-pid, SIGKILL);          // the run and its battle processes
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_EQ(c.kill ? WIFSIGNALED(status) : WIFEXITED(status) && WEXITSTATUS(status) == 0,
                  true);
        EXPECT_TRUE(EmptiesSoon(tmp)) << fs::directory_iterator(tmp)->path();
    }
    fs::remove_all(tmp);
}

}  // namespace
