/*
 * Prepares a temporary resources folder, generates a seeded level from the unit tables and plays
 * it on the headless backend with every fallen unit replaced. During a step the battle reports
 * deaths through its trace; the run queues them and turns them into taps or spawn entries once the
 * step is over. A ScenarioResources has to be built first and outlive the BattleRun that reads
 * from it. The writer at the end plays such a run, records its replacements and saves them as a
 * level file and a tap list.
 */
#include "BattleScenario.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "app/BattleScreen.h"
#include "battle/LogicGame.h"
#include "battle/Unit.h"
#include "data/AttackData.h"
#include "data/Constants.h"
#include "data/IDs.h"
#include "data/LevelFile.h"
#include "data/UnitData.h"
#include "editor/ManagerScene.h"
#include "platform/engine/Files.h"
#include "platform/engine/Resources.h"
#include "services/events/ManagerEvent.h"
#include "services/lifecycle/ManagerGame.h"
#include "services/storage/SaveData.h"

namespace KolvarBench {

namespace fs = std::filesystem;

namespace {

// Units a side may lose in one frame before the ring of replacement entries comes round.
constexpr size_t kEntryRing = 4096;
// Where a replacement stands: beside its core, as a tap places an allied unit.
constexpr float kBesideCore = 50;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    // For an empty file this sets the fail bit of text, not of in, and the function returns an
    // empty string.
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// ---- The resources folder ---------------------------------------------------------------------

std::string ShippedResources() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("KOLVAR_RESOURCES"); env && *env) return env;
    return KOLVAR_BENCH_RESOURCES;
}

ScenarioResources::ScenarioResources(const std::string& shipped) {
    const fs::path from(shipped);
    if (!fs::is_regular_file(from / "Datas" / "Unit.json"))
        throw std::runtime_error("no unit table under " + shipped +
                                 " (set KOLVAR_RESOURCES to the resources folder)");
    // The name depends on the process id alone, so two of these objects alive at once in one
    // process would share, and wipe, the same folder.
    const fs::path dir = fs::temp_directory_path() / ("kolvar-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Datas");
    root_ = dir.string();
    // Datas is made as a real folder and linked file by file: were it a link itself, the rewritten
    // Unit.json would land in the shipped folder. The link targets are absolute because a relative
    // one would be resolved from the temporary folder.
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.path().filename() != "Datas")
            fs::create_symlink(fs::absolute(entry.path()), dir / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(from / "Datas"))
        if (entry.path().filename() != "Unit.json")
            fs::create_symlink(fs::absolute(entry.path()), dir / "Datas" / entry.path().filename());

    // The cores' rows get the scenario's health; every other row stays as shipped.
    nlohmann::ordered_json units =
        nlohmann::ordered_json::parse(ReadFile(from / "Datas" / "Unit.json"));
    for (auto& row : units)
        if (row.value("id", 0) == Kolvar::Constants::CORE_ALLY ||
            row.value("id", 0) == Kolvar::Constants::CORE_ENEMY)
            row["hp"] = kCoreHp;
    // The unnamed stream closes at the end of the statement, so the table is complete on disk
    // before anything can load it.
    std::ofstream(dir / "Datas" / "Unit.json", std::ios::binary) << units.dump(1);
}

ScenarioResources::~ScenarioResources() {
    // The error code overload keeps the destructor from throwing; a folder that cannot be removed
    // is left behind.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::string ScenarioResources::PathOf(const std::string& name) const {
    return (fs::path(root_) / name).string();
}

// ---- The level --------------------------------------------------------------------------------

int Roster::KindAt(int i) const {
    // With 3 shooters, places 0, 2 and 4 take shooters 0, 1 and 2, and place 6 starts again at
    // shooter 0 (6 / 2 % 3). Place 1 takes the first of the others.
    const auto& list = i % 2 == 0 ? shooters : others;
    return list[static_cast<size_t>(i / 2) % list.size()];
}

Roster LoadRoster() {
    Roster roster;
    for (const Kolvar::UnitData& kind : Kolvar::UnitData::ListUnitData()) {
        if (kind.id == Kolvar::Constants::CORE_ALLY || kind.id == Kolvar::Constants::CORE_ENEMY)
            continue;
        const Kolvar::AttackData* attack = Kolvar::AttackData::GetData(kind.attID);
        // A kind whose attack is not in the table goes to the others.
        const bool shooter = attack && attack->type == Kolvar::IDs::ATTACK_SHOT;
        (shooter ? roster.shooters : roster.others).push_back(kind.id);
    }
    // KindAt takes the remainder by each list's size, so neither list may be empty.
    if (roster.shooters.empty() || roster.others.empty())
        throw std::runtime_error("the roster needs shooters and other kinds for the scenario");
    return roster;
}

std::vector<WorldEditor::Level> MakeBattleLevel(const Roster& roster, int perSide,
                                                std::uint64_t seed) {
    // The level depends on the order of the draws: allies before enemies, x before y for each
    // unit. Changing that order gives another battle for the same seed.
    Platform::Rng rng(seed);
    WorldEditor::Level level;
    level.enemyHP = kCoreHp;
    auto& entries = level.listWave[0].listObj;
    for (int side = 0; side < 2; ++side) {
        const bool enemy = side == 1;
        for (int i = 0; i < perSide; ++i) {
            WorldEditor::Object entry;
            entry.type = 1;
            entry.id = roster.KindAt(i);
            // The upper bound is exclusive. Both sides draw the same positive range and the
            // allies' x is negated: a draw of 250 puts an ally at -250 or an enemy at 250.
            const float x = static_cast<float>(rng.Range(100, 701));
            entry.x = enemy ? x : -x;
            entry.y = static_cast<float>(rng.Range(-300, 301));
            entry.isEnemy = enemy;
            entries.push_back(entry);
        }
    }
    return {level};
}

// ---- The run ----------------------------------------------------------------------------------

BattleRun::BattleRun(const ScenarioResources& resources, int perSide, std::uint64_t seed)
    : levelFile_(resources.PathOf("battle-" + std::to_string(perSide) + ".json")),
      backend_(engine_, kFrameTime),
      placement_(seed + 1),
      entries_(kEntryRing) {
    // The root changes before the tables are unloaded, so that LoadRoster below reads the
    // scenario's folder and not what an earlier run had loaded.
    Platform::Resources::SetRoot(resources.root());
    Kolvar::UnitData::Unload();
    Kolvar::AttackData::Unload();
    Kolvar::ManagerEvent::ClearEvent();
    Kolvar::ManagerGame::TIME_SCALE = 1;
    levels_ = MakeBattleLevel(LoadRoster(), perSide, seed);
    WorldEditor::LevelFile::Save(levelFile_, levels_);

    // As `kolvar --headless --level 0` starts it: the editor's test request, then the seed.
    Kolvar::RegisterBattleScreen(engine_, levelFile_);
    Kolvar::ManagerScene::IsTest = true;
    Kolvar::ManagerScene::Level = 0;
    Kolvar::ManagerScene::Wave = 0;
    Kolvar::ManagerScene::EditorLoadPath = levelFile_;
    Platform::Random::InitState(seed);
    engine_.LoadSceneNow(Kolvar::ManagerScene::BATTLE_SCENE);
    game_ = Kolvar::FindBattle(engine_.scene());
    if (!game_) throw std::runtime_error("the battle screen has no battle");
    // Attached before the first step, so that the set-up frame is counted too.
    game_->trace = this;
    // Room for a whole ring of deaths up front, so that OnDeath does not allocate inside a
    // measured frame.
    deaths_.reserve(kEntryRing);
    backend_.Step();
    if (!game_->PLAYING) throw std::runtime_error("the scenario's battle did not start");
    lastTimer_ = game_->timer;
}

BattleRun::~BattleRun() {
    // The engine, a member, is destroyed after this body and must not find a trace pointing at a
    // run that is already gone.
    if (game_) game_->trace = nullptr;
    Kolvar::ManagerScene::IsTest = false;
}

void BattleRun::Step() {
    backend_.Step();
    Replace();
    // Updated after Replace, which still needs the clock of the frame before.
    lastTimer_ = game_->timer;
}

void BattleRun::OnDeath(const Kolvar::Unit& unit) {
    if (unit.core) return;
    ++counts_.deaths;
    // The side is read from the unit's targets: one that aims at the allied list is an enemy. The
    // death is only queued here, as the battle is still in the middle of its frame.
    deaths_.push_back({unit.id, unit.listTarget == &game_->listAlly});
}

void BattleRun::Replace() {
    // Both kinds of replacement fall between this frame's clock and the next one's: a tap is
    // applied before the next frame, an entry is due in it.
    const float now = game_->timer;
    // With the clock going from 9.9833 to 10.0, half is 0.0083: a tap is recorded at 9.9917 and an
    // entry falls due at 10.0083.
    const float half = (now - lastTimer_) / 2;
    for (const Death& d : deaths_) {
        Replacement r;
        r.id = d.id;
        r.enemy = d.enemy;
        if (!d.enemy) {
            r.time = now - half;
            // The unit is spawned at once; the time above serves the recording.
            game_->OnClickSpawn(d.id);
        } else {
            // The battle's spawn list takes the address of the slot, so entries_ keeps its size
            // for the whole run. A slot is reused after 4096 further enemy replacements, by which
            // time its entry must have been spawned.
            WorldEditor::Object& entry = entries_[nextEntry_++ % entries_.size()];
            entry = {};
            entry.type = 1;
            entry.id = d.id;
            entry.timeAppear = r.time = now + half;
            entry.x = Kolvar::kEnemyCoreX - kBesideCore;
            // Drawn from the run's own generator, not the engine's, so that a replay without this
            // draw sees the same engine sequence. The value is recorded for the entry written
            // later.
            entry.y = r.y = static_cast<float>(placement_.Range(-300, 301));
            entry.isEnemy = true;
            game_->listSpawn.push_back(&entry);
        }
        if (record_) record_->push_back(r);
    }
    deaths_.clear();
}

size_t BattleRun::PoolMembers() const {
    return game_->listUnit.size() + game_->listAttack.size() + game_->listHPBar.size() +
           game_->listHPLoss.size() + game_->listBtnSpawn.size();
}

int BattleRun::Alive(bool enemy) const {
    int n = 0;
    // The core stands in the same list as its units and is left out.
    for (const Kolvar::Unit* u : enemy ? game_->listEnemy : game_->listAlly)
        n += !u->core && u->hp > 0;
    return n;
}

// ---- The headless files -----------------------------------------------------------------------

std::string WriteHeadlessScenario(const std::string& dir, int perSide) {
    ScenarioResources resources;
    std::vector<Replacement> made;
    std::vector<WorldEditor::Level> levels;
    long allySpawned = 0, enemySpawned = 0, allyKilled = 0, enemyKilled = 0;
    int frames = 0;
    float lastTimer = 0;
    {
        // The run keeps a pointer to made, which is therefore declared outside this block.
        BattleRun run(resources, perSide);
        run.Record(&made);
        // The constructor has already played the set-up frame.
        frames = 1;
        while (run.game().timer < kHeadlessSeconds) {
            run.Step();
            ++frames;
        }
        // Copied, because the run and its level end with this block.
        levels = run.level();
        lastTimer = run.game().timer;
        for (const Replacement& r : made)
            (r.enemy ? enemyKilled : allyKilled)++;
    }
    // The units placed at the start count as spawned; the replacements are added below.
    allySpawned = perSide;
    enemySpawned = perSide;
    std::string taps;
    auto& entries = levels[0].listWave[0].listObj;
    for (const Replacement& r : made) {
        if (!r.enemy) {
            // Applied after the frame of the death, the last frame's included.
            char buffer[32];
            // to_chars writes the shortest text that reads back as the same float, so the replayed
            // tap keeps its exact time. It adds no terminating zero, hence the end pointer. The
            // list looks like 12.5:3,14.25:7, a time and a unit kind for each tap.
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, r.time).ptr;
            taps +=
                (taps.empty() ? "" : ",") + std::string(buffer, end) + ":" + std::to_string(r.id);
            ++allySpawned;
        } else {
            // These fields must match the entry Replace builds, or the replay departs from the
            // recorded battle.
            WorldEditor::Object entry;
            entry.type = 1;
            entry.id = r.id;
            entry.timeAppear = r.time;
            entry.x = Kolvar::kEnemyCoreX - kBesideCore;
            entry.y = r.y;
            entry.isEnemy = true;
            entries.push_back(entry);
            enemySpawned += r.time < lastTimer;  // the last frame's replacements never come due
        }
    }
    fs::create_directories(dir);
    const std::string name = "battle-" + std::to_string(perSide);
    WorldEditor::LevelFile::Save((fs::path(dir) / (name + ".json")).string(), levels);
    Platform::Files::WriteAllAtomic((fs::path(dir) / (name + ".taps")).string(), taps + "\n");
    return name + ": " + std::to_string(frames) + " frames; ally " + std::to_string(allySpawned) +
           " spawned, " + std::to_string(allyKilled) + " killed; enemy " +
           std::to_string(enemySpawned) + " spawned, " + std::to_string(enemyKilled) + " killed";
}

}  // namespace KolvarBench
