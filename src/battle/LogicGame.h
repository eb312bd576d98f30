#pragma once
// LogicGame: drives one battle on the battle screen. Before its first frame it sets up the
// spawn buttons, frees every pool, reads the level file, chooses the level (the player's level,
// or the editor's test request), places both cores and loads the first wave. Every frame while
// the battle plays it advances the battle clock, loads the next wave when the enemy side is
// down to its core, releases the spawn entries that have come due, steps every unit, removes
// the dead and stops when a core has fallen. It answers spawn taps, attack releases and hits.
//
// Sections: fields, set-up and frames, callbacks.

#include <functional>
#include <string>
#include <vector>

#include "battle/Attack.h"
#include "battle/AttackValue.h"
#include "battle/BtnSpawn.h"
#include "battle/HPBar.h"
#include "battle/HPLoss.h"
#include "battle/PoolIndex.h"
#include "battle/ScanIndex.h"
#include "battle/Unit.h"
#include "data/Level.h"
#include "data/Object.h"
#include "platform/engine/Component.h"
#include "services/events/ManagerEvent.h"

namespace Kolvar {

class BattleTrace;

class LogicGame : public Platform::ComponentBase<LogicGame> {
  public:
    // --- Fields (with the screen, then the battle's own) ---
    std::string LOAD_PATH;                // the level file of normal play
    Unit* coreAlly = nullptr;             // the allied core, placed in the field
    Unit* coreEnemy = nullptr;            // the enemy core
    std::vector<Unit*> listUnit;          // the unit pool: the kinds the battle can field
    std::vector<HPBar*> listHPBar;        // the health bar pool
    std::vector<HPLoss*> listHPLoss;      // the damage number pool
    std::vector<Attack*> listAttack;      // the attack pool
    std::vector<BtnSpawn*> listBtnSpawn;  // the spawn button pool
    std::vector<Unit*> listAlly;          // the player's side: its core first
    std::vector<Unit*> listEnemy;         // the enemy side: its core first
    WorldEditor::Level level;             // the level being played
    int wave = 0;                         // index of the last wave loaded
    std::vector<const WorldEditor::Object*> listSpawn;  // entries not released yet
    bool PLAYING = false;                               // true while the battle runs
    float timer = 0;                                    // the battle clock, never reset
    BattleTrace* trace = nullptr;  // where the battle reports its events; none in play
    int frame = 0;                 // per-frame steps run while playing
    // Told of every allied unit the player sends, once it is initialised and before it joins
    // its side and the trace: the campaign raises it to its kind's level there. None: it
    // fights at level 1, the battle's own rule.
    std::function<void(Unit&)> actPlayerUnit;
    // The campaign's rule: the level's enemyHP is the enemy core's health (a figure of 0 or
    // less leaves the core's own). Off, the core's health comes from its unit record.
    bool applyEnemyHP = false;

    // --- Set-up and frames ---
    // The set-up (see the class comment). Throws, leaving the battle unplayed, when the level
    // file cannot be read or the chosen level or wave is not in it.
    void OnStart() override;
    // While playing: CheckSpawn, then Move.
    void OnUpdate() override;
    // Takes the hit handler off the event bus, which outlives the screen.
    void OnDestroy() override;
    // Advances the clock, loads the next wave when due, releases due spawn entries.
    void CheckSpawn();
    // Steps every unit, removes the dead, stops the battle when a core has fallen.
    void Move();

    // --- Callbacks ---
    // A spawn button was tapped: one allied unit of kind id beside the allied core, at a row
    // drawn from the tap band. Ignored while the battle is not playing.
    void OnClickSpawn(int id);
    // A spawn button was dragged onto the lane and let go: one allied unit of kind id beside the
    // allied core at row, a height above the core's that is brought into the tap band (rows
    // beyond it go to its edge). Ignored while the battle is not playing.
    void OnDropSpawn(int id, float row);
    // The tap band: rows from kBandLow up to, not including, kBandHigh above the allied core,
    // kBandAhead to its right.
    static constexpr int kBandLow = -300, kBandHigh = 300;
    static constexpr float kBandAhead = 50;
    // The band's row nearest to row.
    static float BandRow(float row);
    // A unit released an attack: an attack of kind id starts at pos. Nothing when listTarget is
    // empty (no side left to fly at).
    void CreateAttack(const Platform::Vec3& pos, int id, const AttackValue& value,
                      std::vector<Unit*>& listTarget);
    // "EVENT_HIT": the hit unit's health bar and a floating damage number.
    void OnHit(const EventPayload& e);
    // Each only stops the battle; the battle itself never calls them.
    void OnWin() { PLAYING = false; }
    void OnLose() { PLAYING = false; }
    // Does nothing.
    void Arrange() {}

    void VisitReferences(Platform::ReferenceVisitor& visit) override {
        visit(coreAlly);
        visit(coreEnemy);
        visit(listUnit);
        visit(listHPBar);
        visit(listHPLoss);
        visit(listAttack);
        visit(listBtnSpawn);
        visit(listAlly);
        visit(listEnemy);
    }

  private:
    // Set-up steps.
    void SetUpButtons();
    void FreePools();
    void ChooseLevel();
    // The saved level when the file holds it; otherwise the nearest level it holds, with a
    // warning, stored as the player's level.
    static int SavedLevelIn(int saved, int levelCount, const std::string& path);
    void PlaceCores();
    // Places one allied unit of kind id at row r of the tap band and starts its life.
    void SpawnAlly(int id, float r);
    // Initialises unit on its side with the battle's callback and the next life number.
    void StartLife(Unit* unit, bool enemy, float idle, bool byTap);
    // Steps every unit of a side, in list order.
    void StepSide(const std::vector<Unit*>& side);
    // Takes the dead out of a side list, keeping the others' order; the side's index keeps the
    // others too.
    void RemoveDead(std::vector<Unit*>& side, ScanIndex& index);
    // The end rule.
    void CheckEnd();
    // The index the scans of listTarget use: one per side.
    ScanIndex* IndexOf(const std::vector<Unit*>& listTarget);
    // The life number of the next unit initialised: 0 and 1 are the cores.
    int nextUid_ = 0;
    // Where each side's units stand, for the scans of the other side; dropped whenever a side
    // moves or joins units.
    ScanIndex allyIndex_, enemyIndex_;
    // Scratch of RemoveDead: each unit's index after the dead left, -1 for the dead.
    std::vector<int> newIndex_;
    // The indexes beside the pools, read again at each set-up.
    HPBarIndex barIndex_;
    FreeIndex<HPLoss> numberIndex_;
    KindIndex<Unit> unitIndex_;
    KindIndex<Attack> attackIndex_;
    // The scan room the battle's attacks share.
    HitRoom hitRoom_;
};

}  // namespace Kolvar
