#pragma once
// BattleTrace: what a battle reports as it goes, for the headless battle's trace and summary.
// The battle holds a pointer to one (none in the game) and checks it once per event, so a battle
// without a trace formats and stores nothing. The sink reads the frame and the clock from the
// battle it was started with.

namespace Kolvar {

class LogicGame;
class Unit;

class BattleTrace {
  public:
    virtual ~BattleTrace() = default;
    // The set-up is done: level, wave and both cores are in place.
    virtual void OnStart(const LogicGame& game) = 0;
    // A later wave was loaded.
    virtual void OnWave(int wave) = 0;
    // A unit was placed and initialised on its side, by a spawn entry or by a tap.
    virtual void OnSpawn(const Unit& unit, bool enemy, bool byTap) = 0;
    // A unit released an attack of kind attID at the unit with life number targetUid.
    virtual void OnRelease(int uid, int attID, int targetUid) = 0;
    // A unit was hit by the unit with life number byUid; its health is already lowered.
    virtual void OnHit(const Unit& unit, int byUid, int damage) = 0;
    // A hit brought a unit's health to 0 for the first time.
    virtual void OnDeath(const Unit& unit) = 0;
    // The battle stopped: "ally", "enemy" or "none".
    virtual void OnEnd(const char* winner) = 0;
    // A unit's target or spotting scan tested this many opponents. For the benchmarks, which
    // count the candidate tests of a frame; nothing by default.
    virtual void OnTargetScan(int tested) { (void)tested; }
    // An attack's hit scan tested this many opponents; nothing by default.
    virtual void OnHitScan(int tested) { (void)tested; }
};

}  // namespace Kolvar
