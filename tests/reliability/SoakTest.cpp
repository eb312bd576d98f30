// The soak runner: `kolvar --headless --soak SECONDS` plays battles back to back and prints its
// figures; options it does not take are refused.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/RunCommand.h"

namespace {

using Outcome = KolvarTest::CommandOutcome;

Outcome Kolvar(const std::string& args) {
    // Error output is folded into the captured text, so the checks see messages from either
    // stream.
    return KolvarTest::RunCommand(KOLVAR_KOLVAR_EXE " " + args + " 2>&1");
}

TEST(Soak, TwoSecondsOfBattlesPrintTheirFiguresAndEndWithoutErrors) {
    // The process id keeps test processes that run at the same time out of each other's data
    // folder.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("kolvar-soak-" + std::to_string(getpid()));
    const Outcome run = Kolvar("--headless --soak 2 --data-dir " + data.string());
    std::filesystem::remove_all(data);
    EXPECT_EQ(run.code, 0) << run.output;
    // Only the fixed text around the figures is matched, since the figures change from run to run.
    for (const char* part : {"soak: minute 1: battles ", "; pools: units ", "; resident ",
                             "log warnings 0, errors 0", "soak: done: ", " 0 errors logged"})
        EXPECT_NE(run.output.find(part), std::string::npos) << part << "\n" << run.output;
}

TEST(Soak, OptionsOfOneBattleAndTheWindowAreRefused) {
    for (const char* args : {"--soak 2", "--headless --soak 2 --seed 3", "--editor --soak 2"}) {
        SCOPED_TRACE(args);
        const Outcome run = Kolvar(args);
        EXPECT_EQ(run.code, 2) << run.output;
        // The fragment --s fits both --soak and --seed, so the check holds whichever of them the
        // message names.
        EXPECT_NE(run.output.find("--s"), std::string::npos) << run.output;
    }
}

}  // namespace
