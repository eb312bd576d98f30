/*
 * Plays battles back to back on one engine and backend until the wall-clock time is spent,
 * gathering figures that show growth and logged errors. RunHeadlessSoak takes each battle through
 * StartBattle, PlayBattle and Tally, and once per report period prints the Figures with Report and
 * starts them afresh. SoakLog writes into the same Figures and reads the battle total by
 * reference, so both must outlive it and be changed in place. The level, the random seed and the
 * tap pace follow from the battle number alone.
 */
#include "tools/HeadlessSoak.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <stdexcept>

#include "app/BattleResources.h"
#include "app/BattleScreen.h"
#include "battle/BtnSpawn.h"
#include "battle/LogicGame.h"
#include "battle/Unit.h"
#include "data/LevelFile.h"
#include "editor/ManagerScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "tools/CommandLine.h"

namespace Kolvar {

namespace {

using Clock = std::chrono::steady_clock;

// Largest sizes seen over one report period.
struct Figures {
    // The counts add up over the period, while the sizes are maxima over samples: Tally calls Keep
    // once per battle, when that battle has ended or been stopped.
    int battles = 0;
    long long frames = 0;
    size_t units = 0, hpBars = 0, hpLosses = 0, attacks = 0, objects = 0;
    int allyWins = 0, enemyWins = 0, unfinished = 0;
    int warnings = 0, errors = 0;
};

// Counts the object itself and everything below it, so a leaf gives 1 and a parent with two leaves
// gives 3.
size_t CountObjects(const Platform::GameObject& object) {
    size_t n = 1;
    for (int i = 0; i < object.ChildCount(); ++i)
        n += CountObjects(*object.GetChild(i));
    return n;
}

size_t CountObjects(const Platform::Scene& scene) {
    size_t n = 0;
    for (int i = 0; i < scene.RootCount(); ++i)
        n += CountObjects(*scene.GetRoot(i));
    return n;
}

void Keep(Figures& f, const LogicGame& game, const Platform::Scene& scene) {
    f.units = std::max(f.units, game.listUnit.size());
    f.hpBars = std::max(f.hpBars, game.listHPBar.size());
    f.hpLosses = std::max(f.hpLosses, game.listHPLoss.size());
    f.attacks = std::max(f.attacks, game.listAttack.size());
    f.objects = std::max(f.objects, CountObjects(scene));
}

// The minute is the running number of the report, which matches the clock only while reportEvery
// is 60 and battles are short beside it.
void Report(std::ostream& out, int minute, int totalBattles, const Figures& f) {
    out << "soak: minute " << minute << ": battles " << f.battles << " (total " << totalBattles
        << "; ally wins " << f.allyWins << ", enemy wins " << f.enemyWins << ", time limit "
        << f.unfinished << "), frames " << f.frames << "; pools: units " << f.units
        << ", health bars " << f.hpBars << ", damage numbers " << f.hpLosses << ", attacks "
        << f.attacks << "; scene objects " << f.objects << "; log warnings " << f.warnings
        << ", errors " << f.errors << "; resident " << ResidentKiB() << " KiB\n";
    // Flushed so that each line can be followed while the soak runs, even when the output goes to
    // a file or a pipe.
    out.flush();
}

// Keeps the first error or exception logged while it lives.
class FirstError {
  public:
    FirstError() {
        token_ = Platform::Log::Subscribe(
            [this](const std::string& m, const std::string&, Platform::LogType t) {
                if (message.empty() &&
                    (t == Platform::LogType::Error || t == Platform::LogType::Exception))
                    message = m;
            });
    }
    ~FirstError() { Platform::Log::Unsubscribe(token_); }
    // The subscribed lambda holds this object's address, so a copy would not receive messages
    // itself and would unsubscribe the same token a second time.
    FirstError(const FirstError&) = delete;
    FirstError& operator=(const FirstError&) = delete;
    std::string message;

  private:
    int token_ = 0;
};

}  // namespace

double ParseSoakSeconds(const std::string& text) {
    // One message for every refusal: a negative number, 0 and a text that is no number.
    const std::string need =
        "--soak needs a whole number of seconds of 1 or more, not \"" + text + "\"";
    int seconds = 0;
    try {
        seconds = ParseCount("--soak", text);
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument(need);
    }
    // Any number below 1 that ParseCount lets through is refused here with the same message as a
    // text it rejects.
    if (seconds < 1) throw std::invalid_argument(need);
    return seconds;
}

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    // The file counts in pages, and its second number is the resident ones. With pages of 4096
    // bytes, 2560 resident pages give 2560 * 4 = 10240 KiB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

namespace {

// How many levels the file holds; 0 (and said on err) when it holds no readable ones.
int CountLevels(const std::string& levelFile, std::ostream& err) {
    try {
        const auto levels = WorldEditor::LevelFile::Load(levelFile);
        if (levels && !levels->empty()) return static_cast<int>(levels->size());
        err << "kolvar: --soak: the level file " << levelFile << " holds no readable levels\n";
    } catch (const std::exception& e) {
        err << "kolvar: --soak: " << e.what() << "\n";
    }
    return 0;
}

// The log while the soak runs: its echo off, warnings and errors counted in the figures, and
// the first few errors printed with the battle they came from.
class SoakLog {
  public:
    SoakLog(Figures& figures, const int& battles, std::ostream& err) {
        Platform::Log::SetEcho(false);
        token_ = Platform::Log::Subscribe(
            [&figures, &battles, &err, this](const std::string& m, const std::string& detail,
                                             Platform::LogType t) {
                if (t == Platform::LogType::Warning) ++figures.warnings;
                if (t == Platform::LogType::Info || t == Platform::LogType::Warning) return;
                ++figures.errors;
                // The figures are replaced after each report, so the total that decides the exit
                // code is kept apart from them.
                ++errorsTotal;
                // The limit of five holds for the whole soak, not for each battle; later errors
                // show in the counts alone. The battle total counts finished battles, so adding 1
                // names the one now running.
                if (errorsShown_++ < 5)
                    err << "kolvar: --soak: battle " << battles + 1 << ": " << m
                        << (detail.empty() ? "" : " (" + detail + ")") << "\n";
            });
    }
    ~SoakLog() {
        Platform::Log::Unsubscribe(token_);
        Platform::Log::SetEcho(true);
    }
    SoakLog(const SoakLog&) = delete;
    SoakLog& operator=(const SoakLog&) = delete;
    int errorsTotal = 0;

  private:
    int token_ = 0;
    int errorsShown_ = 0;
};

// Battle number `battle` (from 0): the next level from its first wave, its own seed; nullptr
// (and said on err) when it cannot be built or started.
LogicGame* StartBattle(Platform::Engine& engine, Platform::HeadlessBackend& backend, int battle,
                       int levelCount, const std::string& levelFile, std::ostream& err) {
    // These statics choose what is played, so they are set before the scene is loaded. The level
    // wraps round: with 3 levels, battles 0, 1, 2 and 3 play levels 0, 1, 2 and 0.
    ManagerScene::IsTest = true;
    ManagerScene::Level = battle % levelCount;
    ManagerScene::Wave = 0;
    ManagerScene::EditorLoadPath = levelFile;
    // Seeding from the battle number gives a battle the same starting state whatever the battles
    // before it drew; the first battle gets seed 1.
    Platform::Random::InitState(static_cast<std::uint64_t>(battle) + 1);
    // Subscribed before the load and alive through the first step, so that an error logged in
    // either can be given as the reason the battle did not start.
    FirstError failure;
    LogicGame* game = nullptr;
    try {
        engine.LoadSceneNow(ManagerScene::BATTLE_SCENE);
        game = FindBattle(engine.scene());
    } catch (const std::exception& e) {
        err << "kolvar: --soak: battle " << battle + 1 << " cannot be built: " << e.what() << "\n";
        return nullptr;
    }
    if (!game) {
        err << "kolvar: --soak: the battle screen has no battle\n";
        return nullptr;
    }
    // A battle that failed its set-up shows only after one step: it is not playing and its frame
    // count is still 0. One that has stopped playing but moved past frame 0 counts as started.
    // PlayBattle counts this step as its first frame.
    backend.Step();
    if (!game->PLAYING && game->frame == 0) {
        ManagerScene::IsTest = false;
        err << "kolvar: --soak: battle " << battle + 1 << " (level " << ManagerScene::Level
            << ") cannot start: "
            << (failure.message.empty() ? "its set-up failed" : failure.message) << "\n";
        return nullptr;
    }
    return game;
}

// Plays the started battle to its end or the time limit with scripted taps: one active spawn
// button at random, every half second to two seconds of battle clock (the pace changes from
// battle to battle, so that both sides win some). Returns the frames it took, its first too.
long long PlayBattle(LogicGame& game, Platform::HeadlessBackend& backend, Platform::Rng& taps,
                     int battle, float battleSeconds) {
    long long frames = 1;
    // The remainder gives gaps of 0.5, 1, 1.5 and 2 seconds in turn, and the fifth battle begins
    // again at 0.5.
    const float tapEvery = 0.5f + 0.5f * static_cast<float>(battle % 4);
    float nextTap = tapEvery;
    std::vector<BtnSpawn*> active;
    while (game.PLAYING && game.timer < battleSeconds) {
        if (game.timer >= nextTap) {
            // Moved on from the planned time and not from the timer, so that the length of a frame
            // does not make the pace drift. When no button is active the tap is dropped, not made
            // up later.
            nextTap += tapEvery;
            // The list is built again for each tap, because buttons can become active or inactive
            // while the battle runs.
            active.clear();
            for (BtnSpawn* button : game.listBtnSpawn)
                if (button->gameObject()->activeSelf()) active.push_back(button);
            if (!active.empty())
                active[static_cast<size_t>(taps.Range(0, static_cast<int>(active.size())))]
                    ->OnClickSpawn();
        }
        backend.Step();
        ++frames;
    }
    return frames;
}

// A finished (or stopped) battle in the figures.
void Tally(Figures& figures, const LogicGame& game, const Platform::Scene& scene,
           long long frames) {
    Keep(figures, game, scene);
    ++figures.battles;
    figures.frames += frames;
    // A battle still playing was stopped by the time limit. Of the others, an enemy core with no
    // health left is an ally win, and everything else counts as an enemy win.
    if (game.PLAYING)
        ++figures.unfinished;
    else if (game.coreEnemy && game.coreEnemy->hp <= 0)
        ++figures.allyWins;
    else
        ++figures.enemyWins;
}

}  // namespace

int RunHeadlessSoak(const SoakOptions& options, std::ostream& out, std::ostream& err) {
    // What no battle can start without, in one line.
    if (const std::string problem = BattleResourceProblem(); !problem.empty()) {
        err << "kolvar: --soak: the battle screen cannot be built: " << problem << "\n";
        return 1;
    }
    const std::string levelFile =
        options.levelFile.empty() ? ShippedLevelFile() : options.levelFile;
    const int levelCount = CountLevels(levelFile, err);
    // StartBattle takes the battle number modulo this count, so 0 must not get past this point.
    if (levelCount == 0) return 2;

    Platform::Engine engine;
    Platform::HeadlessBackend backend(engine);
    RegisterBattleScreen(engine, levelFile);
    // The taps have a generator of their own with a fixed seed, carried on from battle to battle,
    // so choosing buttons draws nothing from the sequence seeded in StartBattle.
    Platform::Rng taps(12345);
    Figures figures;
    int total = 0;
    // Declared after the figures and the total, so it is destroyed, and its subscription ended,
    // before the variables it refers to go away.
    SoakLog log(figures, total, err);

    const Clock::time_point start = Clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double nextReport = options.reportEvery;
    int minute = 1;
    out << "soak: " << options.seconds << " s of battles over " << levelCount << " levels of "
        << levelFile << "; resident at start " << ResidentKiB() << " KiB\n";
    // The time is looked at only between battles, so the last battle is played out and the soak
    // can run past the seconds asked for.
    while (elapsed() < options.seconds) {
        LogicGame* game = StartBattle(engine, backend, total, levelCount, levelFile, err);
        // One battle that cannot start ends the soak at once, without a report of the figures
        // gathered since the last one.
        if (!game) return 1;
        const long long frames = PlayBattle(*game, backend, taps, total, options.battleSeconds);
        Tally(figures, *game, engine.scene(), frames);
        ++total;
        if (elapsed() >= nextReport) {
            Report(out, minute++, total, figures);
            // Assigned in place and not replaced by a new variable, because the log holds a
            // reference to this very object.
            figures = Figures{};
            // Advances by one period from the planned time. With a period of 60, a battle ending
            // at 130 s gives one report and moves the mark to 120, so the next battle to end
            // reports again.
            nextReport += options.reportEvery;
        }
    }
    // Battles played since the last report get a line of their own; when the last battle has just
    // been reported there is nothing left to print.
    if (figures.battles > 0) Report(out, minute, total, figures);
    out << "soak: done: " << total << " battles in " << static_cast<long>(elapsed()) << " s; "
        << log.errorsTotal << " errors logged; resident at end " << ResidentKiB() << " KiB\n";
    return log.errorsTotal == 0 ? 0 : 1;
}

}  // namespace Kolvar
