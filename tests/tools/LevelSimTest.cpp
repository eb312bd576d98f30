// level sim's battle processes: reused across battles, they give the same table and rows as
// one battle at a time; a battle process that dies mid-battle is reported as that battle's
// failure, exit 1; and two thousand million seeds start at once, battle by battle, instead of
// listing every battle first.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "support/KolvarProcessTest.h"

namespace {

const std::string kLevels = KOLVAR_SOURCE_DIR "/resources/levels/levels.json";

class LevelSim : public KolvarTest::KolvarProcessTest {
  protected:
    LevelSim() : KolvarProcessTest("levelsim") {}
    std::string Exe() const { return std::string("'") + KOLVAR_KOLVAR_EXE + "'"; }
};

TEST_F(LevelSim, ReusedBattleProcessesGiveWhatOneAtATimeGives) {
    const auto one = Kolvar({"level", "sim", kLevels, "--economy", "--seeds", "3", "--jobs", "1",
                             "--csv", (dir / "one.csv").string()});
    ASSERT_EQ(one.code, 0) << one.err;
    const auto many = Kolvar({"level", "sim", kLevels, "--economy", "--seeds", "3", "--jobs", "7",
                              "--csv", (dir / "many.csv").string()});
    ASSERT_EQ(many.code, 0) << many.err;
    EXPECT_EQ(one.out, many.out);
    EXPECT_EQ(KolvarTest::ReadWholeFile(dir / "one.csv"),
              KolvarTest::ReadWholeFile(dir / "many.csv"));
    // Twelve levels, five players, three seeds.
    EXPECT_NE(many.err.find("level sim: 180 battles in "), std::string::npos) << many.err;
}

TEST_F(LevelSim, ABattleProcessThatDiesIsThatBattlesFailure) {
    const std::string err = (dir / "err.txt").string();
    const pid_t sim = fork();
    ASSERT_GE(sim, 0);
    if (sim == 0) {
        // A data folder of its own: its only children are then its battle processes.
        const std::string command = "KOLVAR_DATA_DIR='" + (dir / "data").string() + "' exec " +
                                    Exe() + " level sim '" + kLevels +
                                    "' --seeds 200 --jobs 2 >/dev/null 2>'" + err + "'";
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // One of its battle processes, once it has them, killed as a crash would end it.
    pid_t child = 0;
    for (int i = 0; i < 400 && child <= 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream children("/proc/" + std::to_string(sim) + "/task/" + std::to_string(sim) +
                               "/children");
        children >> child;
    }
    ASSERT_GT(child, 0);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(sim, &status, 0), sim);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string said = KolvarTest::ReadWholeFile(err);
    EXPECT_NE(said.find("kolvar: the battle process of level "), std::string::npos) << said;
    EXPECT_NE(said.find(" failed\n"), std::string::npos) << said;
}

TEST_F(LevelSim, TheLargestSeedCountStartsAtOnce) {
    // In 4 GB of address space and 3 s: listing every battle first would need terabytes.
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
    const std::string err = (dir / "err.txt").string();
    const int status = std::system(
        ("ulimit -v 4000000; KOLVAR_DATA_DIR='" + (dir / "data").string() + "' timeout 3 " + Exe() +
         " level sim '" + kLevels + "' --seeds 2147483647 --jobs 2 >/dev/null 2>'" + err + "'")
            .c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 124) << KolvarTest::ReadWholeFile(err);  // still playing
    EXPECT_EQ(KolvarTest::ReadWholeFile(err).find("out of memory"), std::string::npos);
}

}  // namespace
