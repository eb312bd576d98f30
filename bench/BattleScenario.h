#pragma once
// The battle benchmark's scenario, shared by the battle step benchmark and by the files it
// writes for `kolvar --headless`: N allied and N enemy units of the roster placed across the
// lane at the start (every second one a shooter), cores whose health does not run out, and each
// unit that dies replaced at its side's core through the unit pool (an allied one by a tap of
// its spawn button, an enemy one by a spawn entry due at once), so that N per side stays.
//
// Sections: the resources folder, the level, the run.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleTrace.h"
#include "data/Level.h"
#include "data/Object.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/headless/HeadlessBackend.h"

namespace Kolvar {
class LogicGame;
}

namespace KolvarBench {

// Health of both cores in the scenario: more than the whole field can take in a run.
constexpr int kCoreHp = 1000000000;
// The seed of the placement and of the engine's generator.
constexpr std::uint64_t kScenarioSeed = 20240601;
// Frame time of the scenario (the headless battle's default).
constexpr float kFrameTime = 1.0f / 60.0f;

// ---- The resources folder ---------------------------------------------------------------------

// The shipped resources folder: KOLVAR_RESOURCES when set, else the source tree's.
std::string ShippedResources();

// A resources folder like the shipped one whose unit table gives both cores kCoreHp: links to
// the shipped files and a rewritten Datas/Unit.json, in a folder of this process that is
// removed with the object. scripts/bench-headless.sh builds the same for the headless run.
class ScenarioResources {
  public:
    explicit ScenarioResources(const std::string& shipped = ShippedResources());
    ~ScenarioResources();
    ScenarioResources(const ScenarioResources&) = delete;
    ScenarioResources& operator=(const ScenarioResources&) = delete;

    // The folder to hand to Resources::SetRoot.
    const std::string& root() const { return root_; }
    // A file path inside the folder (for the scenario's level file).
    std::string PathOf(const std::string& name) const;

  private:
    std::string root_;
};

// ---- The level --------------------------------------------------------------------------------

// The roster split the scenario needs: unit kinds whose attack is a shot, and the other kinds
// that are not cores, in table order (from the loaded tables).
struct Roster {
    std::vector<int> shooters;
    std::vector<int> others;
    // The kind of the i-th unit of a side: even places shooters, odd places the others, each
    // list taken in turn.
    int KindAt(int i) const;
};
Roster LoadRoster();

// One level of one wave: perSide allied units at whole x from -700 to -100 and perSide enemy
// units from 100 to 700, whole y from -300 to 300, all due at once and none idle. Seeded.
std::vector<WorldEditor::Level> MakeBattleLevel(const Roster& roster, int perSide,
                                                std::uint64_t seed);

// ---- The run ----------------------------------------------------------------------------------

// Totals of what a run has counted since it was built.
struct BattleCounts {
    long long targetTests = 0;  // candidates tested by the units' target and spotting scans
    long long hitTests = 0;     // candidates tested by the attacks' hit scans
    long long releases = 0;     // attacks released
    long long hits = 0;         // units hit
    long long deaths = 0;       // units (not cores) that died, and were replaced
};

// A replacement as the headless battle replays it: a tap (ally) or a spawn entry (enemy).
struct Replacement {
    float time = 0;  // a tap's time, or an entry's timeAppear: both fall between two frames
    int id = 0;      // unit kind
    bool enemy = false;
    float y = 0;  // an entry's y; a tap draws its own
};

// The battle screen over the scenario's level, played frame by frame on the headless backend.
// Only one run may exist at a time (the engine is the current one).
class BattleRun : private Kolvar::BattleTrace {
  public:
    // Builds the screen over a level file of perSide units a side written into resources, and
    // plays the set-up frame. Throws when the battle does not start.
    BattleRun(const ScenarioResources& resources, int perSide, std::uint64_t seed = kScenarioSeed);
    ~BattleRun() override;
    BattleRun(const BattleRun&) = delete;
    BattleRun& operator=(const BattleRun&) = delete;

    // One battle frame, then the replacements of the units that died in it.
    void Step();
    // Keeps every replacement made from now on in out (which must outlive the run).
    void Record(std::vector<Replacement>* out) { record_ = out; }

    Kolvar::LogicGame& game() { return *game_; }
    Platform::Engine& engine() { return engine_; }
    const BattleCounts& counts() const { return counts_; }
    // Members of every pool of the battle.
    size_t PoolMembers() const;
    // Living units (not cores) of a side.
    int Alive(bool enemy) const;
    // The level file the run plays.
    const std::string& levelFile() const { return levelFile_; }
    const std::vector<WorldEditor::Level>& level() const { return levels_; }

  private:
    struct Death {
        int id;
        bool enemy;
    };
    void Replace();

    // The trace: deaths are replaced, scans and hits are counted.
    void OnStart(const Kolvar::LogicGame&) override {}
    void OnWave(int) override {}
    void OnSpawn(const Kolvar::Unit&, bool, bool) override {}
    void OnRelease(int, int, int) override { ++counts_.releases; }
    void OnHit(const Kolvar::Unit&, int, int) override { ++counts_.hits; }
    void OnDeath(const Kolvar::Unit& unit) override;
    void OnEnd(const char*) override {}
    void OnTargetScan(int tested) override { counts_.targetTests += tested; }
    void OnHitScan(int tested) override { counts_.hitTests += tested; }

    std::string levelFile_;
    std::vector<WorldEditor::Level> levels_;
    Platform::Engine engine_;
    Platform::HeadlessBackend backend_;
    Kolvar::LogicGame* game_ = nullptr;
    Platform::Rng placement_;
    BattleCounts counts_;
    std::vector<Death> deaths_;                 // died in the frame being stepped
    std::vector<WorldEditor::Object> entries_;  // a ring of enemy replacement entries
    size_t nextEntry_ = 0;
    float lastTimer_ = 0;  // the battle clock before the frame being stepped
    std::vector<Replacement>* record_ = nullptr;
};

// ---- The headless files -----------------------------------------------------------------------

// Battle seconds of the headless run (`--max-seconds`).
constexpr float kHeadlessSeconds = 60;

// Plays the scenario of perSide units a side for kHeadlessSeconds and writes what
// `kolvar --headless --level 0 --max-seconds 60` needs to play the same battle: dir/battle-N.json
// (the level with the enemy replacements as spawn entries due when they were made) and
// dir/battle-N.taps (the allied replacements as the --spawn list). Returns a line with the
// expected summary figures.
std::string WriteHeadlessScenario(const std::string& dir, int perSide);

}  // namespace KolvarBench
