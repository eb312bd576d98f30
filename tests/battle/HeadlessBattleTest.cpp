// `kolvar --headless`: every shipped level plays to its end with a consistent trace, the shipped
// level 0 is lost without taps and won with a sensible tap script, and bad options are refused
// in one line.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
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
using Json = nlohmann::ordered_json;

namespace {

using Outcome = KolvarTest::ProcessOutcome;
using KolvarTest::ReadWholeFile;

// Runs the built program as a separate process and judges it by its exit code, its two output
// streams and the trace it writes. Lines turns a trace into JSON objects and CheckTrace replays
// them, keeping each unit's last known health so that every event can be held against the ones
// before it. Taps builds the argument that sends units during a run. The runs whose outcome
// matters pass seed 7, which CheckTrace also expects in the start line.
class Headless : public KolvarTest::KolvarProcessTest {
  protected:
    Headless() : KolvarProcessTest("headless") {}

    // The trace's lines as JSON objects, keys in their written order.
    static std::vector<Json> Lines(const std::string& text) {
        // One object per line. A line that is not valid JSON, an empty one included, makes parse
        // throw, which fails the case.
        std::vector<Json> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(Json::parse(line));
        return lines;
    }
};

// The keys of each event, in order.
const std::map<std::string, std::vector<std::string>> kKeys = {
    {"start", {"ev", "f", "t", "level", "wave", "seed", "cores"}},
    {"wave", {"ev", "f", "t", "wave"}},
    {"spawn", {"ev", "f", "t", "uid", "id", "side", "x", "y", "idle", "hp", "by"}},
    {"release", {"ev", "f", "t", "uid", "att", "target"}},
    {"hit", {"ev", "f", "t", "uid", "by", "damage", "hp"}},
    {"death", {"ev", "f", "t", "uid"}},
    {"end", {"ev", "f", "t", "winner"}}};

// Checks one trace; returns the winner.
std::string CheckTrace(const std::vector<Json>& lines, int level) {
    // GoogleTest's ASSERT macros need a function that returns void, so a trace that is too short
    // is reported here and then left by hand, before front and back are used.
    EXPECT_GE(lines.size(), 2u);
    if (lines.size() < 2) return "";
    const Json& start = lines.front();
    EXPECT_EQ(start["ev"], "start");
    EXPECT_EQ(start["f"], 0);
    EXPECT_EQ(start["level"], level);
    EXPECT_EQ(start["seed"], 7);
    // Starts with the two cores and gains an entry with each spawn, so a uid found here is one the
    // trace has already introduced.
    std::map<int, int> hp;  // uid: health as last seen
    for (const Json& core : start["cores"])
        hp[core["uid"].get<int>()] = core["hp"].get<int>();
    EXPECT_EQ(hp.size(), 2u);
    std::set<int> released, dead;
    // The allied core is uid 0 and the enemy core uid 1, so the first unit placed is 2.
    int nextUid = 2, lastCoreDeath = -1, frame = 0;
    double clock = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        const Json& e = lines[i];
        const std::string ev = e["ev"];
        // The ordered JSON type keeps the keys as written, so this compares their order as well as
        // their names. An event that kKeys does not know makes at() throw.
        std::vector<std::string> keys;
        for (auto it = e.begin(); it != e.end(); ++it)
            keys.push_back(it.key());
        EXPECT_EQ(keys, kKeys.at(ev)) << e.dump();
        // Equal values are allowed, since several events may fall in one frame; only a step back
        // is an error.
        EXPECT_GE(e["f"].get<int>(), frame) << e.dump();
        EXPECT_GE(e["t"].get<double>(), clock) << e.dump();
        frame = e["f"];
        clock = e["t"];
        if (ev == "spawn") {
            EXPECT_EQ(e["uid"], nextUid++) << "lives are numbered in order";
            hp[e["uid"].get<int>()] = e["hp"].get<int>();
        } else if (ev == "release") {
            released.insert(e["uid"].get<int>());
            // The target must be a core or a unit that has already spawned.
            EXPECT_TRUE(hp.count(e["target"].get<int>())) << e.dump();
        } else if (ev == "hit") {
            const int uid = e["uid"], by = e["by"];
            // Entries are not taken out of released when a unit dies, so a hit that lands after
            // its sender's death still counts as valid.
            EXPECT_TRUE(released.count(by)) << "hit by a unit that released nothing: " << e.dump();
            EXPECT_TRUE(hp.count(uid)) << e.dump();
            // Health may stay the same or fall: after 75, another 75 or a 50 passes and an 80 does
            // not.
            EXPECT_LE(e["hp"].get<int>(), hp[uid]) << "health rose: " << e.dump();
            EXPECT_GE(e["hp"].get<int>(), 0);
            hp[uid] = e["hp"];
        } else if (ev == "death") {
            const int uid = e["uid"];
            // The last hit recorded for the unit must have brought it to 0 before its death is
            // written.
            EXPECT_EQ(hp[uid], 0) << e.dump();
            EXPECT_TRUE(dead.insert(uid).second) << "died twice: " << e.dump();
            // Only uids 0 and 1 are cores. The last one to fall is kept and must match the winner
            // in the end line.
            if (uid < 2) lastCoreDeath = uid;
        } else if (ev == "end") {
            EXPECT_EQ(i, lines.size() - 1) << "the end is the last line";
        }
    }
    const Json& end = lines.back();
    EXPECT_EQ(end["ev"], "end");
    const std::string winner = end["winner"];
    // A winner of "none" skips both core checks. It goes back to the caller, who decides whether a
    // run may end that way.
    if (winner == "ally") {
        EXPECT_EQ(lastCoreDeath, 1) << "the enemy core fell";
    } else if (winner == "enemy") {
        EXPECT_EQ(lastCoreDeath, 0) << "the allied core fell";
    }
    return winner;
}

// A tap every interval seconds, cycling through kinds.
std::string Taps(const std::vector<int>& kinds, float interval, int count) {
    // Taps({1, 2}, 4, 3) gives "1:1,5:2,9:1": the first tap comes at 1 s and the kinds take turns.
    // The stream prints whole seconds without trailing zeros.
    std::string list;
    for (int i = 0; i < count; ++i) {
        std::ostringstream pair;
        pair << 1 + interval * static_cast<float>(i) << ':' << kinds[i % kinds.size()];
        list += (i ? "," : "") + pair.str();
    }
    return list;
}

TEST_F(Headless, EveryShippedLevelEndsWithAConsistentTrace) {
    // The number of levels is read from the shipped file, so a level added there is played here
    // too.
    const Json levels = Json::parse(
        ReadWholeFile(fs::path(KOLVAR_SOURCE_DIR) / "resources" / "levels" / "levels.json"));
    ASSERT_GE(levels.size(), 1u);
    for (int level = 0; level < static_cast<int>(levels.size()); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Each level writes to the same path. A run has to begin the file anew, or CheckTrace
        // would meet an earlier level's end before the last line.
        const std::string trace = (dir / "trace.jsonl").string();
        // A tap every 4 s for most of the time limit: the armies clash, and a player who stopped
        // sending would leave both cores standing once both armies are gone.
        const Outcome run = Kolvar({"--headless", "--seed", "7", "--level", std::to_string(level),
                                    "--spawn", Taps({1, 2}, 4, 140), "--trace", trace});
        // A failed run stops the case here, before a trace that may be absent or incomplete is
        // parsed.
        ASSERT_EQ(run.code, 0) << run.err;
        const std::string winner = CheckTrace(Lines(ReadWholeFile(trace)), level);
        EXPECT_NE(winner, "none") << "a core falls within the time limit";
        EXPECT_NE(run.out.find(winner + " wins"), std::string::npos) << run.out;
        // With the trace going to a file, standard output holds the summary and nothing else, on a
        // single line.
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    }
}

TEST_F(Headless, TheFirstLevelIsLostWithoutTapsAndWonWithATapEveryFourSeconds) {
    // The same seed and level as the run below, so the taps are the only difference between losing
    // and winning.
    const Outcome idle = Kolvar({"--headless", "--seed", "7", "--level", "0"});
    ASSERT_EQ(idle.code, 0) << idle.err;
    EXPECT_NE(idle.out.find("enemy wins"), std::string::npos) << idle.out;
    // Forty taps, the last at 1 + 4 * 39 = 157 s.
    const Outcome played =
        Kolvar({"--headless", "--seed", "7", "--level", "0", "--spawn", Taps({1, 2}, 4, 40)});
    ASSERT_EQ(played.code, 0) << played.err;
    EXPECT_NE(played.out.find("ally wins"), std::string::npos) << played.out;
}

TEST_F(Headless, TheTraceGoesToStandardOutputAndTheSummaryToStandardError) {
    // 300 frames at 60 a second are the 5.00 s of the summary. Reaching the frame limit is no
    // failure: the exit code stays 0 and the trace still closes with an end line, whose winner is
    // "none".
    const Outcome run = Kolvar({"--headless", "--seed", "7", "--frames", "300", "--trace", "-"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<Json> lines = Lines(run.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["ev"], "end");
    EXPECT_EQ(lines.back()["winner"], "none");
    EXPECT_EQ(lines.back()["f"], 300);
    // The summary moves to standard error because standard output must stay pure JSON lines; Lines
    // would throw on anything else.
    EXPECT_NE(run.err.find("no winner after 5.00 s and 300 frames"), std::string::npos) << run.err;
}

// A damaged record that cannot be moved aside (every name it could be kept under is taken) is
// left as it is, and the battle plays from a new record.
TEST_F(Headless, ADamagedRecordThatCannotBeKeptAsidePlaysFromANewRecordAndStaysAsItIs) {
    // This is the record the program will find, with content it cannot read.
    const fs::path save = dir / "data" / "Save1.dat";
    std::ofstream(save, std::ios::binary) << "damaged";
    const std::time_t now = std::time(nullptr);
    // The name contains the second at which the program sets the record aside, and that comes
    // slightly after now. Three seconds' worth of names are taken so that a short delay in
    // starting does not leave one free.
    for (std::time_t t = now; t <= now + 2; ++t) {
        std::tm local{};
        // Local time, to match the stamp in the names the program tries.
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        const std::string base = save.string() + ".unreadable-" + stamp;
        // The first name has no number, and the next run from "-2" to "-1000", so 3000 files are
        // made in all.
        for (int n = 1; n <= 1000; ++n)
            std::ofstream(n == 1 ? base : base + "-" + std::to_string(n)) << "taken";
    }
    const Outcome run = Kolvar({"--headless", "--frames", "30"});
    EXPECT_EQ(run.code, 0) << run.err;
    // 30 frames make 0.50 s, so this text shows that the battle really ran. Both streams are
    // searched, whichever one carries the summary.
    EXPECT_NE((run.out + run.err).find(" after 0.50 s"), std::string::npos) << run.err;
    // The damaged bytes must be unchanged: playing from a new record must not write over the old
    // one.
    EXPECT_EQ(ReadWholeFile(save), "damaged");
}

TEST_F(Headless, BadOptionsAreRefusedInOneLineWithExitCodeTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The folders above this file do not exist, so the trace cannot be opened.
    const std::string missing = (dir / "no" / "such" / "trace.jsonl").string();
    // Some arguments fail as text, such as "x" or "2", and others by their range; nan compares
    // false with both ends of it. The rest read well but name something absent, such as level 99
    // or unit kind 42, so they are refused only once the data has been looked up. The last case
    // gives a headless option without --headless.
    for (const Case& c : std::vector<Case>{
             {{"--headless", "--seed", "x"}, "--seed needs a whole number"},
             {{"--headless", "--dt", "0"}, "--dt needs seconds from 0.0001 to 1"},
             {{"--headless", "--dt", "1e-6"}, "--dt needs seconds from 0.0001 to 1, not \"1e-6\""},
             {{"--headless", "--dt", "nan"}, "--dt needs"},
             {{"--headless", "--max-seconds", "-1"}, "--max-seconds needs seconds greater"},
             {{"--headless", "--level", "-1"}, "--level needs a whole number"},
             {{"--headless", "--spawn", "2"}, "--spawn needs comma-separated TIME:ID pairs"},
             {{"--headless", "--spawn", "1:1,x:2"}, "not \"x:2\""},
             {{"--headless", "--spawn", "1:42"}, "no spawn button for unit kind 42"},
             {{"--headless", "--level", "99"}, "level index 99 is not in"},
             {{"--headless", "--wave", "9"}, "wave index 9 is not in level 0"},
             {{"--headless", "--level-file", (dir / "absent.json").string()}, "cannot start"},
             {{"--headless", "--trace", missing}, "cannot write the trace"},
             {{"--level", "1", "--seed", "3"}, "--seed needs --headless"},
         }) {
        SCOPED_TRACE(c.says);
        const Outcome run = Kolvar(c.args);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // One newline means one line of message, with no usage text or log lines around it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // A refused run leaves standard output empty, so a reader of the trace is never handed an
        // error message.
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

}  // namespace
