// The food rule on the command line: `kolvar --headless --economy` drops the taps the rule
// refuses and keeps the trace's format, and `kolvar level sim` plays every level with its
// scripted players.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/KolvarProcessTest.h"

namespace fs = std::filesystem;

namespace {

using Outcome = KolvarTest::ProcessOutcome;
using KolvarTest::ReadWholeFile;

class EconomyCommand : public KolvarTest::KolvarProcessTest {
  protected:
    EconomyCommand() : KolvarProcessTest("economy") {}

    // The trace's lines as JSON objects.
    static std::vector<nlohmann::json> Lines(const std::string& text) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(EconomyCommand, RefusedTapsLeaveNoSpawnAndTheTraceKeepsItsForm) {
    // Ten taps of the cheapest kind in the first second: its cooldown lets one through.
    std::string burst;
    for (int i = 0; i < 10; ++i)
        burst += (i ? "," : "") + std::to_string(1 + i * 0.05) + ":1";
    const Outcome free =
        Kolvar({"--headless", "--spawn", burst, "--trace", "-", "--frames", "180"});
    const Outcome gated =
        Kolvar({"--headless", "--economy", "--spawn", burst, "--trace", "-", "--frames", "180"});
    ASSERT_EQ(free.code, 0) << free.err;
    ASSERT_EQ(gated.code, 0) << gated.err;
    auto taps = [](const std::vector<nlohmann::json>& lines) {
        int n = 0;
        for (const auto& l : lines)
            n += l["ev"] == "spawn" && l["by"] == "tap";
        return n;
    };
    const auto freeLines = Lines(free.out), gatedLines = Lines(gated.out);
    EXPECT_EQ(taps(freeLines), 10);
    EXPECT_EQ(taps(gatedLines), 1);
    EXPECT_NE(gated.err.find("9 taps refused"), std::string::npos) << gated.err;
    EXPECT_EQ(free.err.find("refused"), std::string::npos) << free.err;
    // Same keys per event kind.
    std::set<std::string> freeForms, gatedForms;
    for (auto* pair : {&freeLines, &gatedLines})
        for (const auto& l : *pair) {
            std::string form = l["ev"];
            for (auto it = l.begin(); it != l.end(); ++it)
                form += "," + it.key();
            (pair == &freeLines ? freeForms : gatedForms).insert(form);
        }
    for (const std::string& form : gatedForms)
        EXPECT_TRUE(freeForms.count(form)) << form;
}

TEST_F(EconomyCommand, TheSimPlaysEveryLevelAndIdlingLosesThemAll) {
    const Outcome r =
        Kolvar({"level", "sim", KOLVAR_SOURCE_DIR "/resources/levels/levels.json", "--economy",
                "--seeds", "2", "--jobs", "3", "--csv", (dir / "sim.csv").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("level sim: "), std::string::npos);  // the progress line
    std::istringstream csv(ReadWholeFile(dir / "sim.csv"));
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line,
              "level,strategy,seed,winner,seconds,allyHp,allyMaxHP,enemyHp,enemyMaxHP,taps,"
              "enemyUnits,passed");
    int rows = 0, idleRows = 0;
    std::set<int> levels;
    while (std::getline(csv, line)) {
        ++rows;
        levels.insert(std::stoi(line));
        if (line.find(",idle,") != std::string::npos) {
            ++idleRows;
            EXPECT_NE(line.find(",enemy,"), std::string::npos) << line;
        }
    }
    EXPECT_EQ(rows, static_cast<int>(levels.size()) * 5 * 2);
    EXPECT_EQ(idleRows, static_cast<int>(levels.size()) * 2);
    EXPECT_NE(r.out.find("| idle      |  0/2  |"), std::string::npos) << r.out;
}

TEST_F(EconomyCommand, BadSimUsageIsRefusedInOneLine) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"level", "sim"},
                                               {"level", "sim", "a.json", "--seeds", "0"},
                                               {"level", "sim", "a.json", "--bogus"},
                                               {"level", "sim", (dir / "missing.json").string()}}) {
        const Outcome r = Kolvar(args);
        EXPECT_EQ(r.code, 2) << args.back();
        EXPECT_EQ(r.err.rfind("kolvar: ", 0), 0u) << r.err;
    }
}

}  // namespace

namespace {

// A recording of frames of 1/60 s with a tap at each of taps (frame, x, y).
std::string Recording(int frames, std::vector<std::array<int, 3>> taps) {
    std::string text = "kolvar-input 1\n";
    for (int f = 1; f <= frames; ++f) {
        text += "f " + std::to_string(f) + " 0.016666668\n";
        for (const auto& t : taps)
            if (t[0] == f)
                for (const char* kind : {"d", "u"})
                    text += std::string(kind) + " " + std::to_string(f) + " 0 0 " +
                            std::to_string(t[1]) + " " + std::to_string(t[2]) + "\n";
    }
    return text;
}

TEST_F(EconomyCommand, AReplayPlaysTheRecordedTapsOnTheSameScreens) {
    struct Case {
        std::string recording;
        std::string said;
    } cases[] = {
        {Recording(40, {}), "replayed 40 frames; the screen is HomeScene"},
        {Recording(40, {{20, 960, 620}}), "replayed 40 frames; the screen is MapScene"},  // Play
        {Recording(40, {{10, 960, 100}}), "replayed 10 frames, then quit; the screen is HomeScene"},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / "run.txt") << c.recording;
        const Outcome r = Kolvar({"--headless", "--replay", (dir / "run.txt").string()});
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    }
    std::ofstream(dir / "bad.txt") << "kolvar-input 1\nf 1 0.1\nq 1\n";
    const Outcome bad = Kolvar({"--headless", "--replay", (dir / "bad.txt").string()});
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("line 3"), std::string::npos) << bad.err;
    const Outcome alone = Kolvar({"--replay", (dir / "run.txt").string()});
    EXPECT_EQ(alone.code, 2) << "a replay needs --headless or --screenshot";
}

}  // namespace
