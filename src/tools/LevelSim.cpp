/*
 * Turns a level file into a numbered list of battles, one for each level, strategy and seed, has a
 * pool of processes play them and sums the results up in one table per level and, if asked, a CSV.
 * RunLevelSim checks the options, the level file and the CSV path first, so a mistake there costs
 * no playing time. RunAll then collects answers from the pool into a vector of Jobs, sorted back
 * into list order, and that vector feeds both outputs. JobList works each setup out from its index
 * alone, so no list of setups is held in memory.
 */
#include "tools/LevelSim.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "data/LevelFile.h"
#include "platform/engine/Files.h"
#include "tools/CommandLine.h"
#include "tools/LevelSimCampaign.h"
#include "tools/Outputs.h"
#include "tools/SimBattle.h"
#include "tools/SimPool.h"

namespace Kolvar {

namespace {

// Sections: options; the battles (played by SimPool.h's processes); the table.

// ---- Options ----------------------------------------------------------------------------------

struct SimOptions {
    std::string file;
    bool economy = false;
    int seeds = 8;
    // 0 means not given: ParseSimOptions puts the number of cores here, and it refuses an explicit
    // 0.
    int jobs = 0;
    float maxSeconds = 600;
    // Empty means no CSV is wanted.
    std::string csv;
};

// "--seeds 8" or "--seeds=8"; "--" ends the options; "-" is no level file (the battle
// processes read the file by its name) but is standard output for --csv.
SimOptions ParseSimOptions(const std::vector<std::string>& args) {
    // Every refusal is a std::invalid_argument, which RunLevelSim answers with the message, the
    // usage and exit code 2. A repeated option overwrites its earlier value, while a second level
    // file is refused.
    SimOptions o;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        std::optional<std::string> joined;
        if (!optionsEnded && a.starts_with("--"))
            if (const size_t eq = a.find('='); eq != std::string::npos) {
                // Only the first "=" splits, so a value may hold more of them: "--csv=a=b.csv"
                // gives the option "--csv" and the value "a=b.csv".
                joined = a.substr(eq + 1);
                a.resize(eq);
            }
        // Takes the next argument by moving i on when nothing was joined with "=", so a branch
        // must call it once at most, and only for an option that has a value; a second call would
        // swallow the argument after it.
        auto value = [&]() -> std::string {
            if (joined) return *joined;
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        // An empty argument is sorted out before a[0] is looked at. It leaves the file name empty,
        // so the check after the loop reports that the level file is missing.
        if (optionsEnded || a == "-" || a.empty() || a[0] != '-') {
            if (a == "-")
                throw std::invalid_argument(
                    "level sim needs the level file by name (each battle process reads it), not "
                    "standard input");
            if (!o.file.empty())
                throw std::invalid_argument("level sim takes one level file, not also " + a);
            o.file = a;
        } else if (a == "--") {
            optionsEnded = true;
        } else if (a == "--economy") {
            // "--economy=no" would otherwise switch the economy on.
            if (joined) throw std::invalid_argument("--economy takes no value");
            o.economy = true;
        } else if (a == "--seeds") {
            o.seeds = ParseCount(a, value());
            if (o.seeds < 1) throw std::invalid_argument("--seeds needs 1 or more");
        } else if (a == "--jobs") {
            o.jobs = ParseCount(a, value());
            if (o.jobs < 1) throw std::invalid_argument("--jobs needs 1 or more");
        } else if (a == "--max-seconds") {
            o.maxSeconds = static_cast<float>(ParseCount(a, value()));
            if (o.maxSeconds < 1) throw std::invalid_argument("--max-seconds needs 1 or more");
        } else if (a == "--csv") {
            o.csv = value();
            if (o.csv.empty()) throw std::invalid_argument("--csv needs a file path or -");
        } else {
            throw std::invalid_argument("unknown option of level sim: " + a);
        }
    }
    if (o.file.empty()) throw std::invalid_argument("level sim needs a level file");
    // hardware_concurrency may return 0 when the number of cores is unknown; the max keeps at
    // least one battle process.
    if (o.jobs == 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return o;
}

// ---- The battles ------------------------------------------------------------------------------

// The battles, made one at a time as they are started: level by level, then strategy, then
// seed (every seed of a level and strategy in a row).
class JobList {
  public:
    // The options are kept by reference, so they must outlive the list and stay unchanged while
    // battles are being made from it.
    JobList(const SimOptions& o, int levels) : options_(o), levels_(levels) {}
    // The first factor is widened before the multiplication, so the whole product is worked out in
    // 64 bits and not in int.
    std::uint64_t Count() const {
        return static_cast<std::uint64_t>(levels_) * std::size(kSimStrategies) *
               static_cast<std::uint64_t>(options_.seeds);
    }
    // Reads the index as three digits: level, strategy, seed. With five strategies and 8 seeds a
    // level takes 40 battles, so index 93 is level 2 (counted from 0), remainder 13, which is
    // strategy 1 (13 / 8) and seed 6 (93 % 8 + 1). The index must be below Count(), and the
    // divisions rely on the parser refusing 0 seeds.
    SimSetup At(std::uint64_t index) const {
        const auto seeds = static_cast<std::uint64_t>(options_.seeds);
        const std::uint64_t perLevel = seeds * std::size(kSimStrategies);
        SimSetup setup;
        setup.levelFile = options_.file;
        setup.level = static_cast<int>(index / perLevel);
        setup.strategy = kSimStrategies[index % perLevel / seeds];
        // perLevel is a multiple of seeds, so the level and strategy parts drop out of the
        // remainder without being subtracted first. Seeds count from 1.
        setup.seed = index % seeds + 1;
        setup.economy = options_.economy;
        setup.maxSeconds = options_.maxSeconds;
        return setup;
    }

  private:
    const SimOptions& options_;
    int levels_;
};

// A battle that ended: where it was in the list and what it gave.
struct Job {
    // Results need not arrive in list order, so this is what RunAll sorts by.
    std::uint64_t index = 0;
    SimSetup setup;
    SimResult result;
};

// The progress: on a terminal one line rewritten in place; elsewhere (a log, a pipe) a line at
// every tenth of the battles and at the end.
class Progress {
  public:
    Progress(std::ostream& err, bool terminal, std::uint64_t total)
        : err_(err), terminal_(terminal), total_(total) {}
    // finished must be 1 or more, as the test below subtracts 1 from an unsigned number.
    void Done(std::uint64_t finished) {
        if (terminal_) {
            // The line has no newline, so it has to be flushed to show. The count only grows, so
            // the new text covers all of the old.
            err_ << "\rlevel sim: " << finished << " of " << total_ << " battles" << std::flush;
        } else if (finished == total_ || finished * 10 / total_ != (finished - 1) * 10 / total_) {
            // Reached when the whole tenths have gone up since the battle before. Of 240 battles
            // the 24th prints (240 / 240 = 1 against 230 / 240 = 0) and the 25th does not (1
            // against 1). With ten battles or fewer each one prints.
            err_ << "level sim: " << finished << " of " << total_ << " battles\n";
        }
    }
    void End() {
        // Leaves the rewritten line, so that the next message starts on a line of its own.
        if (terminal_) err_ << "\n";
    }

  private:
    std::ostream& err_;
    bool terminal_;
    std::uint64_t total_;
};

// Runs every job, at most width at once, telling progress on err; the jobs that ended, in the
// order of the list. The first failure stops new battles; those under way finish.
bool RunAll(const JobList& jobs, int width, Progress& progress, std::vector<Job>& done,
            std::string& error) {
    // The pool gets a function instead of a list and asks for a setup by index. The lambda refers
    // to jobs, which outlives the pool.
    SimPool pool([&jobs](std::uint64_t index) { return jobs.At(index); }, jobs.Count(), width);
    std::uint64_t finished = 0;
    bool ok = true;
    while (std::optional<SimAnswer> answer = pool.Next()) {
        if (answer->result) {
            done.push_back({answer->index, std::move(answer->setup), std::move(*answer->result)});
        } else if (ok) {
            // Only the first error is kept. The loop goes on until the pool has no more answers,
            // so battles already under way are still collected and counted.
            error = answer->error;
            ok = false;
        }
        // Counted up before the call, failed battles included, so Done gets 1 for the first
        // answer.
        progress.Done(++finished);
    }
    progress.End();
    // Makes the CSV rows independent of which process was quicker. Indexes are unique, so there
    // are no ties to settle.
    std::sort(done.begin(), done.end(),
              [](const Job& a, const Job& b) { return a.index < b.index; });
    return ok;
}

// ---- The table --------------------------------------------------------------------------------

float Median(std::vector<float> v) {
    // Without this, an empty list would be indexed at n / 2 - 1, which wraps around for an
    // unsigned 0.
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // An even count takes the mean of the two middle values: 1, 2, 3, 10 gives 2.5. The vector
    // came by value, so sorting it leaves the caller's order alone.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Serves core health and the share of units that passed alike: 30 of 120 gives 25. A maximum of 0,
// as when no enemy unit appeared, gives 0 and no division.
float Percent(int hp, int maxHP) {
    return maxHP > 0 ? 100.0f * static_cast<float>(hp) / static_cast<float>(maxHP) : 0;
}

// Each row goes through the whole list and picks its battles by level and strategy, so the table
// does not depend on the order of the jobs.
void PrintTable(const std::vector<Job>& jobs, int levels, const SimOptions& o, std::ostream& out) {
    char line[160];
    for (int level = 0; level < levels; ++level) {
        out << "level " << (level + 1) << (o.economy ? " (food and cooldowns)" : " (free taps)")
            << ", " << o.seeds << " seeds\n\n";
        out << "| strategy  | wins  | median time (s) | ally core left | enemy core left | passed "
               "|\n";
        out << "|-----------|-------|-----------------|----------------|-----------------|--------"
               "|\n";
        for (SimStrategy s : kSimStrategies) {
            int wins = 0, count = 0, enemyUnits = 0, passed = 0;
            std::vector<float> times, ally, enemy;
            for (const Job& job : jobs) {
                if (job.setup.level != level || job.setup.strategy != s) continue;
                ++count;
                // Any winner other than "ally" still counts as a battle played, so it shows only
                // in the second number of the wins column.
                wins += job.result.winner == "ally" ? 1 : 0;
                // Units are added up over the seeds before the share is taken, so a battle with
                // many units weighs more: 1 of 10 and 27 of 30 passed give 70%, not the mean of
                // 10% and 90%.
                enemyUnits += job.result.enemyUnits;
                passed += job.result.passed;
                times.push_back(job.result.seconds);
                // Health is turned into a percentage per battle first; the median is then taken
                // over those percentages.
                ally.push_back(Percent(job.result.allyHp, job.result.allyMaxHP));
                enemy.push_back(Percent(job.result.enemyHp, job.result.enemyMaxHP));
            }
            // The widths match the header and the dashes above, so a change to one column has to
            // be made in all three.
            std::snprintf(line, sizeof line,
                          "| %-9s | %2d/%-3d| %15.1f | %13.0f%% | %14.0f%% | %5.1f%% |\n",
                          SimStrategyName(s), wins, count, Median(times), Median(ally),
                          Median(enemy), Percent(passed, enemyUnits));
            out << line;
        }
        out << "\n";
    }
}

// The CSV to standard output ("-") or to a file written whole or not at all.
bool WriteCsv(const std::vector<Job>& jobs, const std::string& path, std::ostream& out,
              std::ostream& err) {
    // The text is built in full first, so that a file is written in a single call and both targets
    // get the same rows.
    std::ostringstream csv;
    csv << "level,strategy,seed,winner,seconds,allyHp,allyMaxHP,enemyHp,enemyMaxHP,taps,"
           "enemyUnits,passed\n";
    for (const Job& job : jobs) {
        const SimResult& r = job.result;
        // Levels count from 0 inside the program and from 1 in what it prints.
        csv << (job.setup.level + 1) << ',' << SimStrategyName(job.setup.strategy) << ','
            << job.setup.seed << ',' << r.winner << ',' << r.seconds << ',' << r.allyHp << ','
            << r.allyMaxHP << ',' << r.enemyHp << ',' << r.enemyMaxHP << ',' << r.taps << ','
            << r.enemyUnits << ',' << r.passed << '\n';
    }
    if (path == "-") {
        out << csv.str();
        return true;  // standard output is checked when the command ends
    }
    try {
        Platform::Files::WriteAllAtomic(path, csv.str());
    } catch (const Platform::IoError& e) {
        err << "kolvar: " << e.what() << "\n";
        return false;
    }
    return true;
}

// "level sim: 240 battles in 9.6 s, 25.0 a second on 15 processes (1.67 a second each)".
void ReportThroughput(size_t battles, int width, std::chrono::steady_clock::duration took,
                      std::ostream& err) {
    const double seconds = std::chrono::duration<double>(took).count();
    // A short run cannot keep every process busy: 5 battles at a width of 16 are counted as 5
    // processes.
    const int processes = static_cast<int>(std::min<size_t>(static_cast<size_t>(width), battles));
    // Both values are divisors below; a run with no measurable time or no battles prints nothing.
    if (seconds <= 0 || processes <= 0) return;
    char line[160];
    std::snprintf(line, sizeof line,
                  "level sim: %zu battles in %.1f s, %.1f a second on %d process%s (%.2f a "
                  "second each)\n",
                  battles, seconds, static_cast<double>(battles) / seconds, processes,
                  processes == 1 ? "" : "es", static_cast<double>(battles) / seconds / processes);
    err << line;
}

}  // namespace

// Written out by hand, for both forms of the command: an option added to either parser has to be
// added here as well.
std::vector<std::string> LevelSimOptionNames() {
    return {"--economy",     "--campaign-run", "--seeds", "--jobs",
            "--max-seconds", "--max-tries",    "--csv",   "--help"};
}

// Printed to out for --help and to err after a bad option, by the campaign run too.
std::string LevelSimUsage() {
    return "usage: kolvar level sim FILE [--economy] [--seeds N] [--jobs N] [--max-seconds T]\n"
           "                            [--csv OUT]\n"
           "       kolvar level sim FILE --campaign-run [--seeds N] [--jobs N] [--max-tries N]\n"
           "                            [--csv OUT]\n"
           "  plays every level of FILE with the idle, cheapest, mix, strongest and planned\n"
           "  players over seeds 1 to N (default 8) and prints wins, median time and core\n"
           "  health per level, and the share of enemy units that walked past the army to the\n"
           "  core (passed); --jobs battles at once (default: every core); --csv writes every\n"
           "  battle for scripts/plot-balance.py;\n"
           "  --economy plays by the campaign's rules: food, cooldowns and the level's enemy\n"
           "  core health\n"
           "  --campaign-run plays the whole campaign in order per seed (default 10) as a\n"
           "  mix player who spends its rewards on upgrades and as a cheapest-only player,\n"
           "  each retrying a lost level up to --max-tries times (default 8), and prints the\n"
           "  tries per level (--csv: a row per level a run reached)\n";
}

// Two failures end in the same empty result: a file that cannot be loaded throws IoError, and a
// text that is no level list comes back empty.
std::optional<std::vector<WorldEditor::Level>> ReadSimLevels(const std::string& file,
                                                             std::ostream& err) {
    std::optional<std::vector<WorldEditor::Level>> levels;
    try {
        levels = WorldEditor::LevelFile::Read(WorldEditor::LevelFile::LoadText(file));
    } catch (const Platform::IoError& e) {
        err << "kolvar: " << e.what() << "\n";
        return std::nullopt;
    }
    // An empty list is refused too, so callers can count on at least one level.
    if (!levels || levels->empty()) {
        err << "kolvar: " << file << " is not a level list with a level in it\n";
        return std::nullopt;
    }
    return levels;
}

int RunLevelSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                bool terminal) {
    if (std::find(args.begin(), std::find(args.begin(), args.end(), "--"), "--help") !=
            args.end() ||
        (args.size() == 1 && args[0] == "-h")) {
        out << LevelSimUsage();
        return 0;
    }
    // Has to come before ParseSimOptions, which does not know this option and would refuse it.
    if (std::find(args.begin(), args.end(), "--campaign-run") != args.end()) {
        std::vector<std::string> rest;
        // The other arguments keep their order, so each value still follows its option.
        std::copy_if(args.begin(), args.end(), std::back_inserter(rest),
                     [](const std::string& a) { return a != "--campaign-run"; });
        return RunCampaignRun(rest, out, err);
    }
    SimOptions o;
    try {
        o = ParseSimOptions(args);
    } catch (const std::invalid_argument& e) {
        err << "kolvar: " << e.what() << "\n" << LevelSimUsage();
        return 2;
    }
    const std::optional<std::vector<WorldEditor::Level>> levels = ReadSimLevels(o.file, err);
    if (!levels) return 2;
    RunFiles run = GameFiles(std::getenv("KOLVAR_DATA_DIR") != nullptr);
    // The level file is named as an input of this run, so that the check below can refuse a --csv
    // that points at it.
    run.files = {{"the level file", o.file}};
    if (const std::optional<std::string> clash = OutputOverInput({{"--csv", o.csv}}, run)) {
        err << "kolvar: " << *clash << "\n";
        return 2;
    }
    // Asked before the battles, so that a bad path is not found out only after all of them were
    // played.
    if (const std::optional<std::string> why =
            o.csv == "-" ? std::nullopt : NotAFileToWrite(o.csv)) {
        err << "kolvar: cannot write the CSV to " << o.csv << ": " << *why << "\n";
        return 2;
    }
    const int count = static_cast<int>(levels->size());
    const JobList jobs(o, count);
    // The children share this run's data folder: one folder made here and removed by this
    // process, not one per battle left behind by children that end with _exit.
    Platform::Files::PersistentDataPath();
    Progress progress(err, terminal, jobs.Count());
    std::vector<Job> done;
    std::string error;
    // Stays false when RunAll throws, so that an exception and a failed battle take the same way
    // out below.
    bool ok = false;
    const auto start = std::chrono::steady_clock::now();
    try {
        ok = RunAll(jobs, o.jobs, progress, done, error);
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    // One failed battle means no table and no CSV, even though done may hold many results: medians
    // over some of the seeds would pass for the full figures.
    if (!ok) {
        err << "kolvar: " << error << "\n";
        return 1;
    }
    ReportThroughput(done.size(), o.jobs, std::chrono::steady_clock::now() - start, err);
    // With the rows on standard output the table goes to standard error, as the trace's summary.
    PrintTable(done, count, o, o.csv == "-" ? err : out);
    // The table is already out by now, so a CSV that cannot be written changes only the exit code
    // and adds a message.
    if (!o.csv.empty() && !WriteCsv(done, o.csv, out, err)) return 1;
    return 0;
}

}  // namespace Kolvar
