#include "tools/LevelSim.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "data/LevelFile.h"
#include "platform/engine/Files.h"
#include "tools/CommandLine.h"
#include "tools/LevelSimCampaign.h"
#include "tools/SimBattle.h"
#include "tools/SimProcess.h"

namespace Kolvar {

namespace {

// Sections: options; one battle in a child process; the table.

// ---- Options ----------------------------------------------------------------------------------

struct SimOptions {
    std::string file;
    bool economy = false;
    int seeds = 8;
    int jobs = 0;
    float maxSeconds = 600;
    std::string csv;
};

SimOptions ParseSimOptions(const std::vector<std::string>& args) {
    SimOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        if (a == "--economy") {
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
            if (o.csv.empty()) throw std::invalid_argument("--csv needs a file path");
        } else if (!a.empty() && a[0] == '-') {
            throw std::invalid_argument("unknown option of level sim: " + a);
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

// ---- One battle in a child process ------------------------------------------------------------

struct Job {
    SimSetup setup;
    SimResult result;
    bool done = false;
};

// What the child of one battle writes: the result's figures on one line, or the error.
std::string BattleLine(const SimSetup& setup) {
    std::string error;
    std::optional<SimResult> r = RunSimBattle(setup, error);
    std::ostringstream line;
    if (r)
        line << r->winner << ' ' << r->seconds << ' ' << r->allyHp << ' ' << r->allyMaxHP << ' '
             << r->enemyHp << ' ' << r->enemyMaxHP << ' ' << r->taps << ' ' << r->enemyUnits << ' '
             << r->passed << '\n';
    else
        line << "error " << error << '\n';
    return line.str();
}

// Runs every job, at most jobs at once, telling progress on err.
bool RunAll(std::vector<Job>& jobs, int width, std::ostream& err, std::string& error) {
    std::vector<SimChild> running;
    size_t next = 0, finished = 0;
    bool ok = true;
    while (finished < jobs.size()) {
        while (ok && next < jobs.size() && static_cast<int>(running.size()) < width) {
            const size_t index = next++;
            running.push_back(
                StartSimChild(index, [&jobs, index] { return BattleLine(jobs[index].setup); }));
        }
        if (running.empty()) break;
        int status = 0;
        const pid_t pid = waitpid(-1, &status, WNOHANG);
        if (pid == 0) {
            usleep(2000);
            continue;
        }
        // The child that ended first is read whole; any other finished child is read next turn.
        auto it = std::find_if(running.begin(), running.end(),
                               [&](const SimChild& r) { return r.pid == pid; });
        if (pid < 0 || it == running.end()) continue;
        // Reaped: what it wrote is waiting in its pipe.
        const std::string line = ReadAllFrom(it->fd);
        close(it->fd);
        Job& job = jobs[it->job];
        std::istringstream in(line);
        std::string first;
        in >> first;
        SimResult& r = job.result;
        if (first == "error") {
            std::getline(in, error);
            error = "level " + std::to_string(job.setup.level + 1) + ":" + error;
            ok = false;
        } else {
            r.winner = first;
            in >> r.seconds >> r.allyHp >> r.allyMaxHP >> r.enemyHp >> r.enemyMaxHP >> r.taps >>
                r.enemyUnits >> r.passed;
            if (!in || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                error = "the battle process of level " + std::to_string(job.setup.level + 1) +
                        ", " + SimStrategyName(job.setup.strategy) + ", seed " +
                        std::to_string(job.setup.seed) + " failed";
                ok = false;
            } else {
                job.done = true;
            }
        }
        running.erase(it);
        ++finished;
        err << "\rlevel sim: " << finished << " of " << jobs.size() << " battles" << std::flush;
        if (!ok && running.empty()) break;
    }
    err << "\n";
    return ok;
}

// ---- The table --------------------------------------------------------------------------------

float Median(std::vector<float> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

float Percent(int hp, int maxHP) {
    return maxHP > 0 ? 100.0f * static_cast<float>(hp) / static_cast<float>(maxHP) : 0;
}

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
                if (job.setup.level != level || job.setup.strategy != s || !job.done) continue;
                ++count;
                wins += job.result.winner == "ally" ? 1 : 0;
                enemyUnits += job.result.enemyUnits;
                passed += job.result.passed;
                times.push_back(job.result.seconds);
                ally.push_back(Percent(job.result.allyHp, job.result.allyMaxHP));
                enemy.push_back(Percent(job.result.enemyHp, job.result.enemyMaxHP));
            }
            std::snprintf(line, sizeof line,
                          "| %-9s | %2d/%-3d| %15.1f | %13.0f%% | %14.0f%% | %5.1f%% |\n",
                          SimStrategyName(s), wins, count, Median(times), Median(ally),
                          Median(enemy), Percent(passed, enemyUnits));
            out << line;
        }
        out << "\n";
    }
}

bool WriteCsv(const std::vector<Job>& jobs, const std::string& path, std::ostream& err) {
    std::ostringstream csv;
    csv << "level,strategy,seed,winner,seconds,allyHp,allyMaxHP,enemyHp,enemyMaxHP,taps,"
           "enemyUnits,passed\n";
    for (const Job& job : jobs) {
        if (!job.done) continue;
        const SimResult& r = job.result;
        csv << (job.setup.level + 1) << ',' << SimStrategyName(job.setup.strategy) << ','
            << job.setup.seed << ',' << r.winner << ',' << r.seconds << ',' << r.allyHp << ','
            << r.allyMaxHP << ',' << r.enemyHp << ',' << r.enemyMaxHP << ',' << r.taps << ','
            << r.enemyUnits << ',' << r.passed << '\n';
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

int RunLevelSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << LevelSimUsage();
        return 0;
    }
    if (std::find(args.begin(), args.end(), "--campaign-run") != args.end()) {
        std::vector<std::string> rest;
        std::copy_if(args.begin(), args.end(), std::back_inserter(rest),
                     [](const std::string& a) { return a != "--campaign-run"; });
        const int code = RunCampaignRun(rest, out, err);
        if (code == 2) err << LevelSimUsage();
        return code;
    }
    SimOptions o;
    try {
        o = ParseSimOptions(args);
    } catch (const std::invalid_argument& e) {
        err << "kolvar: " << e.what() << "\n" << LevelSimUsage();
        return 2;
    }
    std::optional<std::vector<WorldEditor::Level>> levels;
    try {
        levels = WorldEditor::LevelFile::Read(WorldEditor::LevelFile::LoadText(o.file));
    } catch (const Platform::IoError& e) {
        err << "kolvar: " << e.what() << "\n";
        return 2;
    }
    if (!levels || levels->empty()) {
        err << "kolvar: " << o.file << " is not a level list with a level in it\n";
        return 2;
    }
    std::vector<Job> jobs;
    const int count = static_cast<int>(levels->size());
    for (int level = 0; level < count; ++level)
        for (SimStrategy s : kSimStrategies)
            for (int seed = 1; seed <= o.seeds; ++seed) {
                Job job;
                job.setup.levelFile = o.file;
                job.setup.level = level;
                job.setup.strategy = s;
                job.setup.seed = static_cast<std::uint64_t>(seed);
                job.setup.economy = o.economy;
                job.setup.maxSeconds = o.maxSeconds;
                jobs.push_back(job);
            }
    std::string error;
    bool ok = false;
    try {
        ok = RunAll(jobs, o.jobs, err, error);
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    if (!ok) {
        err << "kolvar: " << error << "\n";
        return 1;
    }
    PrintTable(jobs, count, o, out);
    if (!o.csv.empty() && !WriteCsv(jobs, o.csv, err)) return 1;
    return 0;
}

}  // namespace Kolvar
