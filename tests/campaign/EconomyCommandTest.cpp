// The food rule on the command line: `kolvar --headless --economy` drops the taps the rule
// refuses and keeps the trace's format, and `kolvar level sim` plays every level with its
// scripted players.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// Each test starts the built program through the base class's Kolvar and judges it by its exit
// code, its output and the CSV files it leaves in dir.
class EconomyCommand : public KolvarTest::KolvarProcessTest {
  protected:
    EconomyCommand() : KolvarProcessTest("economy") {}

    // The trace's lines as JSON objects.
    static std::vector<nlohmann::json> Lines(const std::string& text) {
        // A malformed or blank line makes parse throw, which fails the test that asked for the
        // lines. The newline that ends the last line yields no extra entry.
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
    // The taps run from 1.00 s to 1.45 s in steps of 0.05 s, written as "1.000000:1,1.050000:1"
    // and so on. Only the first one goes without a leading comma.
    for (int i = 0; i < 10; ++i)
        burst += (i ? "," : "") + std::to_string(1 + i * 0.05) + ":1";
    // The two runs differ in --economy alone, so any difference between their traces comes from
    // the rule.
    const Outcome free =
        Kolvar({"--headless", "--spawn", burst, "--trace", "-", "--frames", "180"});
    const Outcome gated =
        Kolvar({"--headless", "--economy", "--spawn", burst, "--trace", "-", "--frames", "180"});
    ASSERT_EQ(free.code, 0) << free.err;
    ASSERT_EQ(gated.code, 0) << gated.err;
    // Counts the spawns made by a tap. The && reads "by" only on spawn events, since indexing a
    // const JSON object needs the key to be there; "ev" must stand on every line.
    auto taps = [](const std::vector<nlohmann::json>& lines) {
        int n = 0;
        for (const auto& l : lines)
            n += l["ev"] == "spawn" && l["by"] == "tap";
        return n;
    };
    const auto freeLines = Lines(free.out), gatedLines = Lines(gated.out);
    EXPECT_EQ(taps(freeLines), 10);
    EXPECT_EQ(taps(gatedLines), 1);
    // Ten taps sent less the one let through leaves nine. The tally goes to the error stream,
    // which keeps the trace on standard output pure JSON.
    EXPECT_NE(gated.err.find("9 taps refused"), std::string::npos) << gated.err;
    EXPECT_EQ(free.err.find("refused"), std::string::npos) << free.err;
    // Same keys per event kind.
    std::set<std::string> freeForms, gatedForms;
    // A form is the event's kind followed by its keys, such as "spawn,by,ev" and the rest. The
    // JSON object iterates its keys in sorted order, so the order they were written in does not
    // count.
    for (auto* pair : {&freeLines, &gatedLines})
        for (const auto& l : *pair) {
            std::string form = l["ev"];
            for (auto it = l.begin(); it != l.end(); ++it)
                form += "," + it.key();
            (pair == &freeLines ? freeForms : gatedForms).insert(form);
        }
    // The check goes one way: the gated run may lack a form the free run has, but may not bring a
    // new one.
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
    // The header is compared whole because the cells are later read by position: 3 is the winner,
    // 10 the enemy units and 11 those that passed.
    EXPECT_EQ(line,
              "level,strategy,seed,winner,seconds,allyHp,allyMaxHP,enemyHp,enemyMaxHP,taps,"
              "enemyUnits,passed");
    int rows = 0, idleRows = 0;
    std::set<int> levels;
    while (std::getline(csv, line)) {
        ++rows;
        // stoi stops at the first comma, so a row that starts "12,idle," counts for level 12.
        levels.insert(std::stoi(line));
        // The commas on both sides make the search match a whole cell and not a part of another
        // word.
        if (line.find(",idle,") != std::string::npos) {
            ++idleRows;
            EXPECT_NE(line.find(",enemy,"), std::string::npos) << line;
        }
    }
    // Five strategies on two seeds each give ten rows a level, so 12 levels make 120 rows. The
    // levels are counted from the rows themselves, so adding one to the file needs no edit here.
    EXPECT_EQ(rows, static_cast<int>(levels.size()) * 5 * 2);
    EXPECT_EQ(idleRows, static_cast<int>(levels.size()) * 2);
    EXPECT_NE(r.out.find("| idle      |  0/2  |"), std::string::npos) << r.out;
}

// The rows of a CSV file after its header, each split at its commas.
std::vector<std::vector<std::string>> CsvRows(const fs::path& path) {
    // Splits at bare commas, with no support for quoted cells. An empty cell in the middle is
    // kept, but one after the last comma is lost, so the callers' size checks also demand a filled
    // last cell.
    std::istringstream csv(ReadWholeFile(path));
    std::string line;
    std::getline(csv, line);
    std::vector<std::vector<std::string>> rows;
    while (std::getline(csv, line)) {
        std::istringstream row(line);
        std::vector<std::string> cells;
        for (std::string cell; std::getline(row, cell, ',');)
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// What the shipped campaign asks of the player, battle by battle: idling wins nothing, every
// level is lost by some strategy on some seed, and the army a mix sends meets the enemy (at
// most a tenth of the enemy units walk past it to the core).
TEST_F(EconomyCommand, EveryShippedLevelIsLostBySomeStrategyAndTheArmiesClash) {
    const Outcome r = Kolvar({"level", "sim", KOLVAR_SOURCE_DIR "/resources/levels/levels.json",
                              "--economy", "--seeds", "10", "--csv", (dir / "sim.csv").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    std::map<std::pair<int, std::string>, int> wins;
    std::map<int, int> mixEnemies, mixPassed;
    for (const auto& row : CsvRows(dir / "sim.csv")) {
        ASSERT_EQ(row.size(), 12u);
        const int level = std::stoi(row[0]);
        // Adding 0 still creates the entry, so a strategy that never wins is listed with 0 wins.
        wins[{level, row[1]}] += row[3] == "ally" ? 1 : 0;
        if (row[1] == "mix")
            mixEnemies[level] += std::stoi(row[10]), mixPassed[level] += std::stoi(row[11]);
    }
    ASSERT_GE(mixEnemies.size(), 12u);
    for (const auto& [level, enemies] : mixEnemies) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The inner parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        EXPECT_EQ((wins[{level, "idle"}]), 0);
        // Counts the strategies that win on all ten seeds. Wins of 10, 10, 10 and 9 give 3 and
        // pass; a 4 would mean that nobody but the idle player ever loses the level.
        int perfect = 0;
        for (const char* s : {"cheapest", "mix", "strongest", "planned"})
            perfect += wins[{level, s}] == 10 ? 1 : 0;
        EXPECT_LT(perfect, 4) << "some strategy loses some seed";
        // Multiplying avoids the rounding of an integer division: of 40 enemies 4 may pass (40 <=
        // 40), but 5 may not (50 > 40).
        EXPECT_LE(10 * mixPassed[level], enemies)
            << "passed " << mixPassed[level] << " of " << enemies;
    }
}

// The campaign in order: a mix player who upgrades wins every level within a few tries, and a
// beginner who only taps the cheapest kind and never upgrades is stuck before the last level.
TEST_F(EconomyCommand, TheCampaignRunClimbsForAnUpgradingMixAndStopsABeginner) {
    const Outcome r =
        Kolvar({"level", "sim", KOLVAR_SOURCE_DIR "/resources/levels/levels.json", "--campaign-run",
                "--seeds", "10", "--csv", (dir / "run.csv").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("| level | mix + upgrades"), std::string::npos) << r.out;
    std::map<int, std::vector<int>> mixTries;
    int mixStuck = 0, beginnerStuck = 0, beginnerLast = 0;
    for (const auto& row : CsvRows(dir / "run.csv")) {
        ASSERT_EQ(row.size(), 5u);
        // The cells used here are 0 for the player, 2 for the level, 3 for the tries and 4 for "1"
        // when the level was won.
        const int level = std::stoi(row[2]), tries = std::stoi(row[3]);
        const bool won = row[4] == "1";
        if (row[0] == "mix + upgrades") {
            mixTries[level].push_back(tries);
            mixStuck += won ? 0 : 1;
        } else {
            // Every row that is not the mix player's counts as the beginner's, so a third kind of
            // player would need a branch of its own.
            beginnerStuck += won ? 0 : 1;
            beginnerLast = std::max(beginnerLast, level);
        }
    }
    EXPECT_EQ(mixStuck, 0);
    ASSERT_GE(mixTries.size(), 12u);
    for (auto& [level, tries] : mixTries) {
        SCOPED_TRACE("level " + std::to_string(level));
        // One row per seed: a run that stopped early would leave the later levels with fewer than
        // ten.
        ASSERT_EQ(tries.size(), 10u);
        // The median and the maximum below both rely on this sort.
        std::sort(tries.begin(), tries.end());
        // With ten values the median is the mean of the fifth and sixth. Tries of 3 and 3 pass, 3
        // and 4 give 3.5 and fail; dividing by 2.0 keeps that half.
        EXPECT_LE((tries[4] + tries[5]) / 2.0, 3.0) << "the median";
        EXPECT_LE(tries.back(), 5);
    }
    EXPECT_EQ(beginnerStuck, 10) << "every beginner's run ends stuck";
    // The number of levels stands for the last level's number: with 12 levels a beginner may get
    // as far as level 11.
    EXPECT_LT(beginnerLast, static_cast<int>(mixTries.size()));
}

TEST_F(EconomyCommand, BadSimUsageIsRefusedInOneLine) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"level", "sim"},
             {"level", "sim", "a.json", "--seeds", "0"},
             {"level", "sim", "a.json", "--bogus"},
             {"level", "sim", (dir / "missing.json").string()},
             {"level", "sim", "a.json", "--campaign-run", "--bogus"},
             {"level", "sim", "a.json", "--campaign-run", "--max-tries", "0"},
             {"level", "sim", (dir / "missing.json").string(), "--campaign-run"}}) {
        const Outcome r = Kolvar(args);
        EXPECT_EQ(r.code, 2) << args.back();
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the message begins with the program's name.
        EXPECT_EQ(r.err.rfind("kolvar: ", 0), 0u) << r.err;
    }
}

}  // namespace

namespace {

// A recording of frames of 1/60 s with a tap at each of taps (frame, x, y).
std::string Recording(int frames, std::vector<std::array<int, 3>> taps) {
    std::string text = "kolvar-input 1\n";
    // Frames count from 1, and a tap whose frame lies beyond the last one is never written.
    for (int f = 1; f <= frames; ++f) {
        text += "f " + std::to_string(f) + " 0.016666668\n";
        // A tap is a "d" and a "u" line at the same point right after its frame's line: {20, 960,
        // 620} gives "d 20 0 0 960 620" and "u 20 0 0 960 620".
        for (const auto& t : taps)
            if (t[0] == f)
                for (const char* kind : {"d", "u"})
                    text += std::string(kind) + " " + std::to_string(f) + " 0 0 " +
                            std::to_string(t[1]) + " " + std::to_string(t[2]) + "\n";
    }
    return text;
}

TEST_F(EconomyCommand, AReplayPlaysTheRecordedTapsOnTheSameScreens) {
    // The first case has no tap and shows where a replay ends by itself; the others differ from it
    // by one tap. The last tap ends the program at frame 10 of 40, so the count reported is the
    // frames played and not those recorded.
    struct Case {
        std::string recording;
        std::string said;
    } cases[] = {
        {Recording(40, {}), "replayed 40 frames; the screen is HomeScene"},
        {Recording(40, {{20, 960, 620}}), "replayed 40 frames; the screen is MapScene"},  // Play
        {Recording(40, {{10, 960, 100}}), "replayed 10 frames, then quit; the screen is HomeScene"},
    };
    for (const Case& c : cases) {
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the program opens it. Each case overwrites the one before.
        std::ofstream(dir / "run.txt") << c.recording;
        const Outcome r = Kolvar({"--headless", "--replay", (dir / "run.txt").string()});
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    }
    // The first two lines are well formed, so the error has to name the third, whose "q" is not a
    // known kind of line.
    std::ofstream(dir / "bad.txt") << "kolvar-input 1\nf 1 0.1\nq 1\n";
    const Outcome bad = Kolvar({"--headless", "--replay", (dir / "bad.txt").string()});
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("line 3"), std::string::npos) << bad.err;
    // run.txt still holds the last case's readable recording, so the refusal is down to the
    // missing flag and not to the file.
    const Outcome alone = Kolvar({"--replay", (dir / "run.txt").string()});
    EXPECT_EQ(alone.code, 2) << "a replay needs --headless or --screenshot";
}

}  // namespace
