#include "tools/HeadlessBattle.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <ostream>
#include <stdexcept>

#include "app/BattleResources.h"
#include "app/BattleScreen.h"
#include "battle/BattleTrace.h"
#include "battle/LogicGame.h"
#include "battle/Unit.h"
#include "campaign/EconomyGate.h"
#include "data/LevelFile.h"
#include "editor/ManagerScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/headless/HeadlessBackend.h"
#include "services/storage/SaveData.h"
#include "tools/CommandLine.h"
#include "tools/Outputs.h"

namespace Kolvar {

namespace {

// Sections: options; the trace and tally; the run.

// ---- Options ----------------------------------------------------------------------------------

const std::string kDtRange = std::string("seconds from ") + kFrameTimeRange;

// Being noreturn, it lets the parsers go on to use their value after a failed check without a
// return of their own.
[[noreturn]] void Bad(const std::string& option, const std::string& need, const std::string& text) {
    throw std::invalid_argument(option + " needs " + need + ", not \"" + text + "\"");
}

// Refuses "inf" and "nan", which from_chars accepts as floats, as well as leftover text. Range
// checks are left to the caller.
float ParseFloat(const std::string& option, const std::string& text, const std::string& need) {
    float value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
        Bad(option, need, text);
    return value;
}

// from_chars reads no minus sign into an unsigned type, so "-1" is refused instead of wrapping
// round to a huge seed.
std::uint64_t ParseSeed(const std::string& option, const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        Bad(option, "a whole number from 0 to 18446744073709551615", text);
    return value;
}

// Cuts the text at commas and each pair at its first colon: "2:1,5.5:2" gives a tap of kind 1 at 2
// s and one of kind 2 at 5.5 s. An empty list or a trailing comma leaves an empty pair, which has
// no colon and is refused.
std::vector<SpawnTap> ParseSpawn(const std::string& option, const std::string& text) {
    const std::string need = "comma-separated TIME:ID pairs such as 1.5:1,4:2";
    std::vector<SpawnTap> taps;
    size_t from = 0;
    while (true) {
        const size_t comma = text.find(',', from);
        const std::string pair =
            text.substr(from, comma == std::string::npos ? comma : comma - from);
        const size_t colon = pair.find(':');
        if (colon == std::string::npos) Bad(option, need, pair);
        SpawnTap tap;
        const std::string time = pair.substr(0, colon);
        const char* timeEnd = time.data() + time.size();
        auto [at, fault] = std::from_chars(time.data(), timeEnd, tap.time);
        if (time.empty() || fault != std::errc() || at != timeEnd || !std::isfinite(tap.time))
            Bad(option, need, pair);
        if (tap.time < 0) Bad(option, "tap times of 0 or more", pair);
        // A second colon stays in this part and fails as leftover text. Whether the kind has a
        // button is checked later, in RunHeadlessBattle, once the battle has its buttons.
        const std::string id = pair.substr(colon + 1);
        const char* end = id.data() + id.size();
        auto [ptr, ec] = std::from_chars(id.data(), end, tap.id);
        if (id.empty() || ec != std::errc() || ptr != end) Bad(option, need, pair);
        taps.push_back(tap);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    // The run walks the taps with a single index and so needs them in time order. The stable sort
    // keeps taps of equal time as typed: "4:2,1:1,4:3" becomes 1:1, 4:2, 4:3.
    std::stable_sort(taps.begin(), taps.end(),
                     [](const SpawnTap& a, const SpawnTap& b) { return a.time < b.time; });
    return taps;
}

// ---- The trace and tally ----------------------------------------------------------------------

// Counts what the summary tells and, with a stream, writes every event as one JSON line. After
// the end it takes nothing more, so the end is the last line.
class HeadlessTrace : public BattleTrace {
  public:
    // The stream is borrowed and must outlive the trace's use; with nullptr the trace only counts.
    explicit HeadlessTrace(std::ostream* out) : out_(out) {}

    struct Side {
        int spawned = 0, killed = 0;
    };
    Side ally, enemy;
    // What the first OnEnd call was given; "none" for a run that was stopped early.
    std::string winner;
    bool ended = false;

    void OnStart(const LogicGame& game) override {
        // Begin reads the frame and clock of later events through this pointer, so it must be set
        // before they are written.
        game_ = &game;
        // Without a chosen level the battle plays the player's, as it found it in the file.
        if (savedLevel) level = SaveData::Instance().lv;
        // The level is settled before this test because the summary prints it even when no trace
        // is written.
        if (!out_) return;
        // The start line is stamped with frame 0 and time 0 instead of the game's own counters.
        Begin("start", 0, 0);
        Int("level", level);
        Int("wave", game.wave);
        Key("seed");
        *out_ << seed;
        *out_ << ",\"cores\":[";
        CoreObject(*game.coreAlly);
        *out_ << ',';
        CoreObject(*game.coreEnemy);
        *out_ << "]}\n";
    }
    void OnWave(int wave) override {
        if (!Open()) return;
        Begin("wave");
        Int("wave", wave);
        End();
    }
    void OnSpawn(const Unit& unit, bool isEnemy, bool byTap) override {
        // Tests ended alone, not Open(), because spawns are counted for the summary without a
        // stream too; OnDeath does the same.
        if (ended) return;
        ++(isEnemy ? enemy : ally).spawned;
        if (!out_) return;
        Begin("spawn");
        Int("uid", unit.uid);
        Int("id", unit.id);
        Text("side", isEnemy ? "enemy" : "ally");
        Position(unit);
        Float("idle", unit.timeIdle);
        Int("hp", unit.hp);
        Text("by", byTap ? "tap" : "wave");
        End();
    }
    void OnRelease(int uid, int attID, int targetUid) override {
        if (!Open()) return;
        Begin("release");
        Int("uid", uid);
        Int("att", attID);
        Int("target", targetUid);
        End();
    }
    void OnHit(const Unit& unit, int byUid, int damage) override {
        if (!Open()) return;
        Begin("hit");
        Int("uid", unit.uid);
        Int("by", byUid);
        Int("damage", damage);
        Int("hp", unit.hp);
        End();
    }
    void OnDeath(const Unit& unit) override {
        if (ended) return;
        // A fallen core is left out of the killed count, but its death is still written as an
        // event.
        if (!unit.core) ++(unit.IsEnemy() ? enemy : ally).killed;
        if (!out_) return;
        Begin("death");
        Int("uid", unit.uid);
        End();
    }
    void OnEnd(const char* who) override {
        // Only the first end counts, so a later call can neither change the winner nor add a
        // second end line.
        if (ended) return;
        ended = true;
        winner = who;
        if (!out_) return;
        Begin("end");
        Text("winner", who);
        End();
        out_->flush();
    }

    int level = 0;
    bool savedLevel = false;  // level is the player's, which the battle may bring into the file
    std::uint64_t seed = 0;

  private:
    bool Open() const { return !ended && out_; }
    void Begin(const char* ev) { Begin(ev, game_->frame, game_->timer); }
    // Leaves the object open for the members that follow, until End closes it. A wave event comes
    // out as {"ev":"wave","f":12,"t":0.2,"wave":1}.
    void Begin(const char* ev, int f, float t) {
        *out_ << "{\"ev\":\"" << ev << "\",\"f\":" << f;
        Float("t", t);
    }
    void End() { *out_ << "}\n"; }
    // Writes the comma in front, so a first member must already be in the object; Begin and
    // CoreObject write theirs by hand.
    void Key(const char* key) { *out_ << ",\"" << key << "\":"; }
    void Int(const char* key, long long v) {
        Key(key);
        *out_ << v;
    }
    // The text goes out without JSON escaping, so it must hold no quote, backslash or control
    // character.
    void Text(const char* key, const char* v) {
        Key(key);
        *out_ << '"' << v << '"';
    }
    // Shortest text that reads back as the same float; a plain JSON number.
    void Float(const char* key, float v) {
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
        Key(key);
        // to_chars adds no terminating zero, so the length comes from the end pointer it returned.
        out_->write(buffer, end - buffer);
    }
    void Position(const Unit& unit) {
        const Platform::Vec3& p = unit.gameObject()->LocalPosition();
        Float("x", p.x);
        Float("y", p.y);
    }
    void CoreObject(const Unit& core) {
        *out_ << "{\"uid\":" << core.uid;
        Int("id", core.id);
        Position(core);
        Int("hp", core.hp);
        *out_ << '}';
    }

    std::ostream* out_;
    const LogicGame* game_ = nullptr;
};

// ---- The run ----------------------------------------------------------------------------------

// Keeps what went wrong while it lives: the first exception (it names the file or the index),
// with the detail of an error logged before it (such as the parser's reason); without an
// exception, the first error and its detail.
class FirstFailure {
  public:
    // The handler captures this, which is why the class cannot be copied and why the destructor
    // has to unsubscribe.
    FirstFailure() {
        token_ = Platform::Log::Subscribe(
            [this](const std::string& m, const std::string& d, Platform::LogType t) {
                // An exception replaces the message of an earlier error but keeps its detail: an
                // error with detail "bad number" followed by the exception "cannot read levels"
                // gives "cannot read levels (bad number)". Later exceptions are ignored.
                if (t == Platform::LogType::Exception && !exception_) {
                    exception_ = true;
                    exception = m;
                    message = m + (reason_.empty() ? "" : " (" + reason_ + ")");
                } else if (t == Platform::LogType::Error && message.empty()) {
                    // Kept apart from message so that a following exception can still quote it.
                    reason_ = d;
                    message = d.empty() ? m : m + ": " + d;
                }
            });
    }
    ~FirstFailure() { Platform::Log::Unsubscribe(token_); }
    FirstFailure(const FirstFailure&) = delete;
    FirstFailure& operator=(const FirstFailure&) = delete;
    std::string message;
    // Tells a stopped build from one that merely logged an error, which message alone cannot do.
    std::string exception;  // the first exception's message alone

  private:
    int token_ = 0;
    bool exception_ = false;
    std::string reason_;
};

// The active spawn button of unit kind id, or nullptr.
BtnSpawn* ButtonFor(const LogicGame& game, int id) {
    // Hidden buttons are passed over, and of two active ones with the same kind the first in the
    // list is taken.
    for (BtnSpawn* button : game.listBtnSpawn)
        if (button->gameObject()->activeSelf() && button->id == id) return button;
    return nullptr;
}

// Lists the kinds ButtonFor can find, such as "1, 2", for the message about a tap without a
// button.
std::string ButtonKinds(const LogicGame& game) {
    std::string kinds;
    for (const BtnSpawn* button : game.listBtnSpawn) {
        if (!button->gameObject()->activeSelf()) continue;
        kinds += (kinds.empty() ? "" : ", ") + std::to_string(button->id);
    }
    return kinds.empty() ? "none" : kinds;
}

std::string Seconds(float t) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, t, std::chars_format::fixed, 2);
    return std::string(buffer, end.ptr);
}

}  // namespace

BattleOptions ParseBattleOptions(const std::vector<std::string>& args) {
    BattleOptions o;
    for (size_t i = 0; i < args.size(); i += 2) {
        const std::string& name = args[i];
        if (i + 1 >= args.size()) throw std::invalid_argument(name + " needs a value");
        const std::string& v = args[i + 1];
        if (name == "--level-file") {
            if (v.empty()) throw std::invalid_argument("--level-file needs a file path");
            o.levelFile = v;
        } else if (name == "--level") {
            o.level = ParseCount(name, v);
        } else if (name == "--wave") {
            o.wave = ParseCount(name, v);
        } else if (name == "--seed") {
            o.seed = ParseSeed(name, v);
        } else if (name == "--dt") {
            // Below a tenth of a millisecond the float battle clock stops advancing long before
            // a battle ends; above a second a frame skips what a battle is made of.
            o.dt = ParseFloat(name, v, kDtRange);
            if (!(o.dt >= kLeastFrameTime && o.dt <= kMostFrameTime)) Bad(name, kDtRange, v);
        } else if (name == "--max-seconds") {
            o.maxSeconds = ParseFloat(name, v, "seconds greater than 0");
            if (!(o.maxSeconds > 0)) Bad(name, "seconds greater than 0", v);
        } else if (name == "--spawn") {
            o.spawn = ParseSpawn(name, v);
        } else if (name == "--trace") {
            if (v.empty()) throw std::invalid_argument("--trace needs a file path or -");
            o.trace = v;
        } else {
            throw std::invalid_argument("unknown battle option " + name);
        }
    }
    return o;
}

namespace {

// The trace's stream, opened before anything runs: out for "-", the file, or none. False (and
// said on err) when the file cannot be written.
bool OpenTrace(const BattleOptions& options, std::ostream& out, std::ostream& err, OutputFile& file,
               std::ostream*& traceOut) {
    traceOut = nullptr;
    if (options.trace == "-") {
        traceOut = &out;
    } else if (!options.trace.empty()) {
        if (const std::optional<std::string> why = file.Open(options.trace)) {
            err << "kolvar: cannot write the trace to " << options.trace << ": " << *why << "\n";
            return false;
        }
        traceOut = &file.stream();
    }
    return true;
}

// A chosen level or wave starts the battle the way the editor's test play does.
void ChooseStart(const BattleOptions& options, const std::string& levelFile, int levelIndex,
                 int startWave) {
    if (!options.level && !options.wave) return;
    ManagerScene::IsTest = true;
    ManagerScene::Level = levelIndex;
    ManagerScene::Wave = startWave;
    ManagerScene::EditorLoadPath = levelFile;
}

// The battle of the screen built, or nullptr with what it missed said on err in one line.
LogicGame* BuildBattle(Platform::Engine& engine, const FirstFailure& failure, std::ostream& err) {
    if (const std::string problem = BattleResourceProblem(); !problem.empty()) {
        err << "kolvar: the battle screen cannot be built: " << problem << "\n";
        return nullptr;
    }
    LogicGame* game = nullptr;
    try {
        engine.LoadSceneNow(ManagerScene::BATTLE_SCENE);
        game = FindBattle(engine.scene());
    } catch (const std::exception& e) {
        err << "kolvar: the battle screen cannot be built: " << e.what() << "\n";
        return nullptr;
    }
    if (!failure.exception.empty()) {
        // The screen's builder stopped: what it missed, in one line.
        err << "kolvar: the battle screen cannot be built: " << failure.exception << "\n";
        return nullptr;
    }
    if (!game) err << "kolvar: the battle screen has no battle\n";
    return game;
}

// True when every tapped kind has a spawn button; else said on err.
bool TapsHaveButtons(const BattleOptions& options, const LogicGame& game, std::ostream& err) {
    for (const SpawnTap& tap : options.spawn) {
        if (!ButtonFor(game, tap.id)) {
            err << "kolvar: --spawn: no spawn button for unit kind " << tap.id
                << " (the buttons spawn kinds " << ButtonKinds(game) << ")\n";
            return false;
        }
    }
    return true;
}

// Plays frames, tapping the buttons on time, until the battle ends or a limit stops it; frames
// counts them. Returns what stopped it ("" when the battle ended).
std::string Play(const BattleOptions& options, Platform::HeadlessBackend& backend, LogicGame& game,
                 int& frames) {
    size_t nextTap = 0;
    while (true) {
        // Taps whose time the clock has passed, as if tapped before the next frame.
        while (nextTap < options.spawn.size() && game.timer > options.spawn[nextTap].time)
            ButtonFor(game, options.spawn[nextTap++].id)->OnClickSpawn();
        if (!game.PLAYING) return "";
        if (game.timer >= options.maxSeconds)
            return "the time limit of " + Seconds(options.maxSeconds) + " s passed";
        if (options.frames && frames >= *options.frames)
            return "stopped after " + std::to_string(frames) + " frames";
        backend.Step();
        ++frames;
    }
}

void WriteSummary(std::ostream& summary, const BattleOptions& options, const HeadlessTrace& trace,
                  const LogicGame& game, int startWave, int frames, const std::string& stop,
                  const EconomyGate* economy) {
    const int totalWaves = static_cast<int>(game.level.listWave.size());
    summary << "kolvar: level " << trace.level << " from wave " << startWave << ", seed "
            << options.seed << ": "
            << (trace.winner == "none" ? "no winner" : trace.winner + " wins") << " after "
            << Seconds(game.timer) << " s and " << frames << " frames"
            << (stop.empty() ? "" : " (" + stop + ")") << "; waves " << (game.wave + 1) << " of "
            << totalWaves << " loaded; ally " << trace.ally.spawned << " spawned, "
            << trace.ally.killed << " killed; enemy " << trace.enemy.spawned << " spawned, "
            << trace.enemy.killed << " killed"
            << (economy ? "; " + std::to_string(economy->refused) + " taps refused" : "") << "\n";
}

// The trace written whole, to standard output or its file: 0, else 1 said on err.
int FinishTrace(const BattleOptions& options, std::ostream& out, std::ostream& err,
                std::ostream& summary, OutputFile& file) {
    if (options.trace == "-") {
        if (const std::optional<std::string> failed = WriteFailure(out)) {
            err << "kolvar: cannot write the trace to standard output: " << *failed << "\n";
            return 1;
        }
    }
    summary.flush();
    if (const std::optional<std::string> failed = file.Close()) {
        err << "kolvar: the trace " << options.trace << " could not be written whole: " << *failed
            << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int RunHeadlessBattle(const BattleOptions& options, std::ostream& out, std::ostream& err) {
    OutputFile file;
    std::ostream* traceOut = nullptr;
    if (!OpenTrace(options, out, err, file, traceOut)) return 2;
    std::ostream& summary = options.trace == "-" ? err : out;

    Platform::Engine engine;
    Platform::HeadlessBackend backend(engine, options.dt);
    const std::string levelFile =
        options.levelFile.empty() ? ShippedLevelFile() : options.levelFile;
    RegisterBattleScreen(engine, levelFile);
    Platform::Random::InitState(options.seed);
    const int levelIndex = options.level.value_or(SaveData::Instance().lv);
    const int startWave = options.wave.value_or(0);
    ChooseStart(options, levelFile, levelIndex, startWave);

    FirstFailure failure;
    LogicGame* game = BuildBattle(engine, failure, err);
    if (!game) return 1;
    EconomyGate* economy = options.prepare   ? options.prepare(engine.scene(), *game, levelIndex)
                           : options.economy ? AddEconomyGate(engine.scene(), *game, levelIndex)
                                             : nullptr;
    HeadlessTrace trace(traceOut);
    trace.level = levelIndex;
    trace.savedLevel = !options.level && !options.wave;
    trace.seed = options.seed;
    game->trace = &trace;

    // The first frame sets the battle up.
    backend.Step();
    int frames = 1;
    if (!game->PLAYING && game->frame == 0) {
        ManagerScene::IsTest = false;
        // The reason is said once: by the log's echo when it showed it, else on this line.
        if (failure.message.empty())
            err << "kolvar: the battle cannot start: its set-up failed\n";
        else if (Platform::Log::Echoes(Platform::LogType::Warning))
            err << "kolvar: the battle cannot start (the reason is above)\n";
        else
            err << "kolvar: the battle cannot start: " << failure.message << "\n";
        return 2;
    }
    if (!TapsHaveButtons(options, *game, err)) return 2;
    const std::string stop = Play(options, backend, *game, frames);
    if (!trace.ended) trace.OnEnd("none");
    WriteSummary(summary, options, trace, *game, startWave, frames, stop, economy);
    return FinishTrace(options, out, err, summary, file);
}

}  // namespace Kolvar
