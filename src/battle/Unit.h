#pragma once
// Unit: every fighter on the field, the player's units, the enemy units and the two cores (units
// with `core` set). The battle takes a unit from its pool, places it and calls Init; from then
// on it calls Move once per frame. A unit waits out its idle time, charges its attack and then,
// by its movement type, attacks a target in reach or walks: towards the opposing core, or
// sideways to line up with an opponent it has spotted. Its attack animation releases one attack
// per keyed event; a hit lowers its health and plays the hit or death animation.
//
// Sections: fields, life and step, movement, targeting, attack release and hits.

#include <functional>
#include <vector>

#include "battle/AttackValue.h"
#include "battle/UnitStatus.h"
#include "data/Constants.h"
#include "data/UnitData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "services/animation/ManagerSkeleton.h"

namespace Kolvar {

class AttackData;
class BattleTrace;
class ScanIndex;

class Unit : public Platform::ComponentBase<Unit> {
  public:
    // The attack release callback: world position of the release point, attack kind, damage
    // package, the side the attack can hit.
    using ActAttack = std::function<void(const Platform::Vec3& pos, int id,
                                         const AttackValue& value, std::vector<Unit*>& listTarget)>;

    // --- Fields ---
    // Those the step reads every frame come first, so that they share a few cache lines.
    UnitStatus status = UnitStatus::IDLE;  // what the unit is doing
    bool core = false;                     // the unit is a core
    const UnitData* data = nullptr;        // its record in the unit table, set by Init
    int hp = 0;                            // current health, never below 0
    int range = 0;                         // current attack reach in field units
    float timeIdle = 0;                    // idle time before the first action
    float timer = 0;                       // idle clock, counts up to timeIdle
    float timerAttack = 0;                 // attack charge, counts up to the attack delay
    // Its index in its side list while it stands in one, kept by the battle beside hp, which
    // the battle reads when it takes out the dead.
    int sideIndex = -1;
    ManagerSkeleton* anim = nullptr;           // animation controller; its object is mirrored
    std::vector<Unit*>* listTarget = nullptr;  // the opposing side list; [0] is its core
    Unit* attackingTarget = nullptr;           // target of the current or last attack
    BattleTrace* trace = nullptr;              // the battle's trace, or none
    ScanIndex* targetIndex = nullptr;          // the battle's index of listTarget, or none

  private:
    // What the step reads of data's rows every frame, looked up once for each record data
    // points at (Init starts afresh).
    struct Lookups {
        const UnitData* of = nullptr;
        const AttackData* attack = nullptr;  // nullptr: the attack table has no such row
        float delay = 0;
    };
    mutable Lookups looked_;
    // An opponent a scan found and the index it had in its side list then.
    struct Hint {
        Unit* unit = nullptr;
        int at = -1;
    };
    // The opponent the last spotting scan found, or none: where the next one starts.
    Hint spotted_;

  public:
    int id = 0;                                   // unit kind: the key of its record and pool slot
    int rank = 1;                                 // rank multiplier of hp and damage
    int lv = 1;                                   // level multiplier of hp and damage
    int maxHP = 0;                                // health at full
    int damage = 0;                               // damage of one non-critical attack
    int uid = -1;                                 // life number given by the battle, for its trace
    Platform::GameObject* attackPoint = nullptr;  // where the unit's attacks leave
    ActAttack actAttack;                          // the battle's CreateAttack
    // The unit stands in a side list of the battle. Its object goes inactive when its death
    // ends, which at a long frame can come before the battle has taken it out of its list: the
    // pool hands it out again only once it has left the list.
    bool inSide = false;

    // --- Life and step ---
    // Prepares a new life: record, stats, facing, idle animation. The idle and attack clocks
    // start at 0 and the unit has no target, also when it comes back from the pool. Throws
    // when the unit table has no record for id or listTarget is empty.
    void Init(int rank, int lv, ActAttack actAttack, std::vector<Unit*>& listTarget,
              float timeIdle);
    // The per-frame step: wait, charge, then move or attack by movement type.
    void Move();
    // hp <= 0.
    bool IsDead() const { return hp <= 0; }
    // The unit fights for the enemy: the core it marches on is the player's (the enemy core
    // too). False before Init.
    bool IsEnemy() const {
        return listTarget && !listTarget->empty() && (*listTarget)[0]->id == Constants::CORE_ALLY;
    }
    // hp / maxHP as a float: the fill of the health bar.
    float hpF() const { return static_cast<float>(hp) / static_cast<float>(maxHP); }

    // --- Attack release and hits ---
    // The attack animation's event callback: releases one attack at attackingTarget. The
    // event's name is not looked at.
    void AttackEvent(const std::string& act);
    // Applies one hit: rolls the attacker's damage, lowers health, plays the hit or death
    // animation and raises "EVENT_HIT".
    void PlayGotHit(const AttackValue& attValue);

    void VisitReferences(Platform::ReferenceVisitor& visit) override {
        visit(anim);
        visit(attackPoint);
        visit(attackingTarget);
    }

  private:
    // Animation steps.
    void PlayIdle();
    void PlayMove();
    void PlayAttack();
    // Movement types.
    void Move_();
    void MoveBlock();
    void MoveCore();
    // One step towards unit along x, or along y at half speed.
    void MoveX(const Unit* unit);
    void MoveY(const Unit* unit);

    // Where a scan measures from: this unit's local position and the side it faces.
    struct ScanOrigin {
        float x, y;       // this unit's local position
        bool facesRight;  // the opposing core stands right of the field's centre
        bool facesLeft;   // the opposing core stands left of it
        // A candidate at local x stands behind this unit, seen from the opposing core.
        bool Behind(float cx) const { return (facesRight && cx < x) || (facesLeft && cx > x); }
    };
    ScanOrigin Origin() const;
    // Targeting: the first opponent of listTarget that passes, measured from from (the unit's
    // Origin while it stands there), or nullptr.
    Unit* CheckAttack(const ScanOrigin& from);
    Unit* CheckAttack_(const ScanOrigin& from);
    Unit* CheckAttackShot(const ScanOrigin& from);
    Unit* CheckAttackToss(const ScanOrigin& from);
    Unit* CheckDetect(const ScanOrigin& from);
    // The first opponent of listTarget, in list order, that passes: through the index when
    // the battle keeps one and the side is large, looking only near the box of reach rx and
    // ry around the origin (every opponent that passes stands in it); else along the list.
    // A scan given a hint (the opponent it found last) starts from it: when the hint still
    // stands at its side index and passes, only lower indices can still be the answer. The
    // index also tests the list's first prefix opponents before its grid.
    // Every test fails a candidate behind the origin or farther than rx from it in x, so a
    // walk over the rows of a short list runs it only on the candidates that pass that part,
    // a block of them at a time, and counts the candidates tested as the plain walk does.
    template <class Test>
    Unit* WalkRows(const float* xs, const float* ys, const ScanOrigin& from, float rx,
                   Test&& passes);
    template <class Test>
    Unit* FirstPassing(const ScanOrigin& from, float rx, float ry, Test&& passes,
                       Hint* hint = nullptr, int prefix = 0);
    // The unit's attack record; throws when the attack table has none for attID.
    const AttackData& AttackRecord() const {
        const AttackData* record = Looked().attack;
        if (!record) NoAttackRecord();
        return *record;
    }
    [[noreturn]] void NoAttackRecord() const;
    // data's attack delay.
    float AttackDelay() const { return Looked().delay; }
    const Lookups& Looked() const {
        if (looked_.of != data) LookUp();
        return looked_;
    }
    void LookUp() const;
    // The damage of one hit by this unit, doubled on a critical roll.
    int CalDamage();
};

}  // namespace Kolvar
