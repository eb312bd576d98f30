/*
 * Plays the levels in order as a campaign, once per scripted player and seed, and shows how many
 * tries each level took. RunCampaignRun lists the runs and PlayAll gives each a child process,
 * which sends its result back as one line of text. In the child, PlayCampaign carries money and
 * upgrades from battle to battle, so the battles of a run must follow one another and only whole
 * runs go side by side. A level's result is one number whose sign tells how it ended, and the
 * line, the table and the CSV all rely on that.
 */
#include "tools/LevelSimCampaign.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "campaign/CampaignProgress.h"
#include "campaign/CampaignRules.h"
#include "campaign/UnitUpgrades.h"
#include "data/LevelFile.h"
#include "data/UnitData.h"
#include "platform/engine/Files.h"
#include "services/storage/SaveData.h"
#include "tools/CommandLine.h"
#include "tools/LevelSim.h"
#include "tools/SimBattle.h"
#include "tools/SimProcess.h"

namespace Kolvar {

namespace {

// Sections: options; one run of the campaign; runs side by side; the table.

// ---- Options ----------------------------------------------------------------------------------

struct RunOptions {
    std::string file;
    int seeds = 10;
    // 0 means not given and is replaced by the number of cores after parsing.
    int jobs = 0;
    int maxTries = 8;
    float maxSeconds = 600;
    std::string csv;
};

// Reports every bad argument as std::invalid_argument, which RunCampaignRun turns into the usage
// and exit code 2.
RunOptions ParseRunOptions(const std::vector<std::string>& args) {
    RunOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Reads the argument after the option and moves i past it. The reference a was bound
        // before that, so the messages still name the option and not its value.
        auto count = [&](int least) {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            const int n = ParseCount(a, args[++i]);
            if (n < least)
                throw std::invalid_argument(a + " needs " + std::to_string(least) + " or more");
            return n;
        };
        if (a == "--seeds") {
            o.seeds = count(1);
        } else if (a == "--jobs") {
            o.jobs = count(1);
        } else if (a == "--max-tries") {
            o.maxTries = count(1);
        } else if (a == "--max-seconds") {
            o.maxSeconds = static_cast<float>(count(1));
        } else if (a == "--csv") {
            // Looks at the next argument before taking it, so a missing and an empty path get the
            // same message.
            if (i + 1 >= args.size() || args[i + 1].empty())
                throw std::invalid_argument("--csv needs a file path");
            o.csv = args[++i];
        } else if (a == "--economy") {
            // The campaign run always plays with the campaign's rules.
        } else if (!a.empty() && a[0] == '-') {
            throw std::invalid_argument("unknown option of level sim --campaign-run: " + a);
        } else if (o.file.empty()) {
            o.file = a;
        } else {
            throw std::invalid_argument("level sim takes one level file, not also " + a);
        }
    }
    if (o.file.empty()) throw std::invalid_argument("level sim needs a level file");
    if (o.jobs == 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return o;
}

// ---- One run of the campaign ------------------------------------------------------------------

struct RunPlayer {
    // Used as the column heading and in the CSV. It must not be longer than kColumn, because
    // PrintRuns pads it by the difference.
    const char* name;
    SimStrategy strategy;
    // Decides both whether the player spends money and whether its battles are given the upgrades.
    bool upgrades;
};
// The position in this list is the player number held in Run and the order of the table's columns.
constexpr RunPlayer kRunPlayers[] = {{"mix + upgrades", SimStrategy::Mix, true},
                                     {"cheapest", SimStrategy::Cheapest, false}};
constexpr int kPlayerCount = static_cast<int>(std::size(kRunPlayers));
// The width of a player's column in the table.
constexpr int kColumn = 20;

// The simple rule: the cheapest next level among the unlocked kinds, again while it can pay.
void SpendOnUpgrades(SaveData& record, CampaignProgress& progress) {
    // Buys one level per pass and then looks at everything again, since a purchase changes both
    // the money and the next price of that kind. With 100 to spend and prices of 60 and 40, the 40
    // goes first and the 60 after it, if that kind's next level costs more than 60. A refused
    // upgrade ends the loop as well; otherwise the same choice would come up for ever.
    while (true) {
        const UnitData* best = nullptr;
        int bestPrice = 0;
        for (const UnitData* kind : UnitUpgrades::Unlocked(record.Lv())) {
            const int price = UnitUpgrades::Price(*kind, UnitUpgrades::LevelOf(progress, kind->id));
            // A price of 0 or less is never bought. The strict comparison keeps the first kind
            // listed when two cost the same.
            if (price > 0 && price <= record.Money() && (!best || price < bestPrice))
                best = kind, bestPrice = price;
        }
        if (!best ||
            UnitUpgrades::Upgrade(record, progress, best->id) != UnitUpgrades::Result::Done)
            return;
    }
}

// Tries per level: 0 for a level not reached, -tries for the level the run got stuck on. Throws
// std::runtime_error when a battle cannot be played.
std::vector<int> PlayCampaign(const RunOptions& o, int levelCount, const RunPlayer& player,
                              int seed) {
    // Levels after the one a run gets stuck on are never touched and so keep their 0.
    std::vector<int> tries(static_cast<size_t>(levelCount), 0);
    SaveData record;
    CampaignProgress progress;
    // A new record's money is spent before the first battle, so upgrades can already count on the
    // first level.
    if (player.upgrades) SpendOnUpgrades(record, progress);
    for (int level = 0; level < levelCount; ++level) {
        record.lv = level;
        // Has no end condition of its own: a win breaks out to the next level, and the last
        // allowed loss returns.
        for (int attempt = 1;; ++attempt) {
            SimSetup setup;
            setup.levelFile = o.file;
            setup.level = level;
            setup.strategy = player.strategy;
            // Every try gets another seed, so a lost battle is not simply played again. Seed 2,
            // level index 3, try 1 gives 20014 + 303 + 1 = 20318. The player is not part of it, so
            // both players meet the same seed on the same level and try.
            setup.seed = static_cast<std::uint64_t>(seed) * 10007u +
                         static_cast<std::uint64_t>(level) * 101u +
                         static_cast<std::uint64_t>(attempt);
            setup.economy = true;
            setup.maxSeconds = o.maxSeconds;
            // Copied again for each try, because the player may have bought something since the
            // last one.
            if (player.upgrades) setup.upgrades = progress.upgrades;
            std::string error;
            const std::optional<SimResult> r = RunSimBattle(setup, error);
            // Ends the whole run; RunLine catches it and passes the text on to the parent.
            if (!r) throw std::runtime_error("level " + std::to_string(level + 1) + ": " + error);
            // Noted before the outcome is looked at: a win leaves it as it is, and getting stuck
            // turns its sign.
            tries[static_cast<size_t>(level)] = attempt;
            const bool won = r->winner == "ally";
            if (won)
                Campaign::ApplyVictory(record, progress, level, levelCount, r->allyHp,
                                       r->allyMaxHP);
            // Comes after the victory is applied, so that its reward can be spent, and before the
            // break, so that the upgrades are there for the next level.
            if (player.upgrades) SpendOnUpgrades(record, progress);
            if (won) break;
            // Checked after the win, so winning on the very last try still counts as won. With 8
            // tries the eighth loss stores -8.
            if (attempt >= o.maxTries) {
                tries[static_cast<size_t>(level)] = -attempt;
                return tries;
            }
        }
    }
    return tries;
}

// ---- Runs side by side ------------------------------------------------------------------------

struct Run {
    // An index into kRunPlayers.
    int player = 0;
    int seed = 1;
    // Filled in by the parent from the child's line; the child's own copy of the run is not
    // shared.
    std::vector<int> tries;
    std::string error;
};

// What the child of one run writes: the tries per level on one line, or the error.
std::string RunLine(const RunOptions& o, int levelCount, const Run& run) {
    // Runs in the child, where an exception could not reach the parent, so a failure becomes text
    // too. Wins on the first and third try and then a level lost eight times give "1 3 -8 0 0" for
    // five levels.
    std::ostringstream line;
    try {
        for (int t : PlayCampaign(o, levelCount, kRunPlayers[run.player], run.seed))
            line << t << ' ';
    } catch (const std::exception& e) {
        line.str("");
        line << "error " << e.what();
    }
    // Ends the error line as well; PlayAll counts on this one character when it cuts the message
    // out.
    line << '\n';
    return line.str();
}

// Plays every run, at most o.jobs at once; false with the first failure in error.
bool PlayAll(const RunOptions& o, int levelCount, std::vector<Run>& runs, std::ostream& err,
             std::string& error) {
    std::vector<SimChild> children;
    size_t next = 0, finished = 0;
    while (finished < runs.size()) {
        // Fills the free places. Once an error is set no new run starts, but the children already
        // running are still read and reaped.
        while (error.empty() && next < runs.size() && static_cast<int>(children.size()) < o.jobs) {
            // Captured by value, since next moves on and each child needs its own run.
            const size_t index = next++;
            children.push_back(
                StartSimChild(index, [&, index] { return RunLine(o, levelCount, runs[index]); }));
        }
        // After a failure the runs never started keep finished below the total, so the loop has to
        // end here once the last child is gone.
        if (children.empty()) break;
        // A child's line is read before it is reaped, so that a long line cannot block it.
        SimChild child = children.front();
        // Children are taken in the order they were started, so a place becomes free when the
        // oldest one is done.
        children.erase(children.begin());
        const std::string line = ReadAllFrom(child.fd);
        close(child.fd);
        int status = 0;
        waitpid(child.pid, &status, 0);
        // The job number is the index given to StartSimChild, which leads back to the run.
        Run& run = runs[child.job];
        std::istringstream in(line);
        if (line.rfind("error ", 0) == 0) {
            // Drops the 6 characters of "error " and the newline at the end: "error no file" with
            // its newline has 14 characters, and 14 - 7 leaves the 7 of "no file".
            error = kRunPlayers[run.player].name + std::string(", seed ") +
                    std::to_string(run.seed) + ": " + line.substr(6, line.size() - 7);
        } else {
            for (int t; in >> t;)
                run.tries.push_back(t);
            // A child that died half way can leave a short or empty line, so the count must match
            // the levels and the exit status must be 0. PrintRuns indexes tries by level and
            // depends on this.
            if (static_cast<int>(run.tries.size()) != levelCount || !WIFEXITED(status) ||
                WEXITSTATUS(status) != 0)
                error = "the run of " + std::string(kRunPlayers[run.player].name) + ", seed " +
                        std::to_string(run.seed) + " failed";
        }
        ++finished;
        err << "\rlevel sim --campaign-run: " << finished << " of " << runs.size() << " runs"
            << std::flush;
    }
    err << "\n";
    return error.empty();
}

// ---- The table --------------------------------------------------------------------------------

float Median(std::vector<int> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // Dividing by 2.0f keeps the half: 1 and 2 tries give 1.5.
    return n % 2 ? static_cast<float>(v[n / 2]) : (v[n / 2 - 1] + v[n / 2]) / 2.0f;
}

void PrintRuns(const std::vector<Run>& runs, int levelCount, const RunOptions& o,
               std::ostream& out) {
    out << "the campaign in order, " << o.seeds << " seeds, at most " << o.maxTries
        << " tries a level: tries to win each level (median, most) and runs stuck there\n\n";
    out << "| level |";
    // Pads each name to the column width: "mix + upgrades" has 14 characters and gets 6 spaces.
    for (const RunPlayer& p : kRunPlayers)
        out << ' ' << p.name << std::string(kColumn - std::strlen(p.name), ' ') << " |";
    out << "\n|-------|";
    // Two dashes more than the column, for the space on either side of a cell.
    for (int p = 0; p < kPlayerCount; ++p)
        out << std::string(kColumn + 2, '-') << '|';
    out << "\n";
    char cell[64];
    for (int level = 0; level < levelCount; ++level) {
        std::snprintf(cell, sizeof cell, "| %5d |", level + 1);
        out << cell;
        for (int p = 0; p < kPlayerCount; ++p) {
            std::vector<int> won;
            int stuck = 0, reached = 0;
            for (const Run& run : runs) {
                if (run.player != p) continue;
                // The sign sorts the runs. Tries of 1, 3, -8 and 0 give three runs that reached
                // the level, two wins and one stuck, shown as "2.0, 3, 1 stuck".
                const int t = run.tries[static_cast<size_t>(level)];
                reached += t != 0;
                if (t > 0) won.push_back(t);
                stuck += t < 0;
            }
            std::string text;
            if (reached == 0)
                text = "not reached";
            else {
                std::snprintf(cell, sizeof cell, "%.1f, %d", Median(won),
                              won.empty() ? 0 : *std::max_element(won.begin(), won.end()));
                // Copied into text, because cell is written again below. A level that was reached
                // but never won shows "-" in place of the figures.
                text = won.empty() ? "-" : cell;
                if (stuck) text += ", " + std::to_string(stuck) + " stuck";
            }
            // Aligns to the right; a text longer than the column is not cut but pushes the row
            // out.
            std::snprintf(cell, sizeof cell, " %*s |", kColumn, text.c_str());
            out << cell;
        }
        out << "\n";
    }
    out << "\n";
}

// Every level a run reached: player, seed, level, tries, and whether the last try won.
bool WriteRunsCsv(const std::vector<Run>& runs, const std::string& path, std::ostream& out,
                  std::ostream& err) {
    // The sign is split into two columns: -8 is written as 8 tries with won 0, and 3 as 3 tries
    // with won 1. A level with 0 gets no row.
    std::ostringstream csv;
    csv << "player,seed,level,tries,won\n";
    for (const Run& run : runs)
        for (size_t level = 0; level < run.tries.size(); ++level)
            if (const int t = run.tries[level]; t != 0)
                csv << kRunPlayers[run.player].name << ',' << run.seed << ',' << level + 1 << ','
                    << (t < 0 ? -t : t) << ',' << (t > 0 ? 1 : 0) << '\n';
    if (path == "-") {  // standard output, after the table
        out << csv.str();
        return true;
    }
    try {
        Platform::Files::WriteAllAtomic(path, csv.str());
    } catch (const Platform::IoError& e) {
        err << "kolvar: " << e.what() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int RunCampaignRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    RunOptions o;
    try {
        o = ParseRunOptions(args);
    } catch (const std::invalid_argument& e) {
        err << "kolvar: " << e.what() << "\n" << LevelSimUsage();
        return 2;
    }
    const std::optional<std::vector<WorldEditor::Level>> levels = ReadSimLevels(o.file, err);
    if (!levels) return 2;
    const int levelCount = static_cast<int>(levels->size());
    std::vector<Run> runs;
    // The whole list is made before PlayAll starts, as the children find their run by its index.
    for (int p = 0; p < kPlayerCount; ++p)
        for (int seed = 1; seed <= o.seeds; ++seed)
            runs.push_back({p, seed, {}, {}});
    std::string error;
    bool ok = false;
    try {
        ok = PlayAll(o, levelCount, runs, err, error);
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    // One failed run means no table at all, since the medians would leave out a seed without
    // showing it.
    if (!ok) {
        err << "kolvar: level sim --campaign-run: " << error << "\n";
        return 1;
    }
    PrintRuns(runs, levelCount, o, out);
    if (!o.csv.empty() && !WriteRunsCsv(runs, o.csv, out, err)) return 1;
    return 0;
}

}  // namespace Kolvar
