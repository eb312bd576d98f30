#pragma once
// Attack: one released attack, taken from the attack pool and started at the attacker's release
// point. It then runs by itself every frame until it deactivates itself, which hands it back to
// the pool. Its record decides how it behaves: a melee attack hits what stands in its box and
// ends; a shot flies along x and hits opponents as it passes them, each once, until it has hit
// its quota or left the field; a toss flies to where its target stood and hits everything in an
// ellipse around that spot.
//
// Sections: fields, start and step, hit scans.

#include <memory>
#include <vector>

#include "battle/AttackValue.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vec3.h"
#include "services/animation/ManagerSkeleton.h"

namespace Kolvar {

class AttackData;
class BattleTrace;
class ScanIndex;
class Unit;

// The lists one hit scan fills: the units it collects, and their list indices while the index
// collects.
struct HitLists {
    std::vector<Unit*> hits;
    std::vector<int> found;
};

// Scan room the attacks of one battle share, so that a crowd hit by one attack grows the room
// once for the battle instead of once for every member of the pool. A scan borrows a pair of
// lists and gives it back when its hits are dealt; a scan that starts meanwhile (from a hit's
// consequences) borrows another pair.
class HitRoom {
  public:
    HitRoom() = default;
    // A copy (of the battle) starts with room of its own.
    HitRoom(const HitRoom&) {}
    HitRoom& operator=(const HitRoom&) = delete;
    HitLists& Borrow();
    void GiveBack() { --used_; }

  private:
    std::vector<std::unique_ptr<HitLists>> lists_;
    size_t used_ = 0;
};

class Attack : public Platform::ComponentBase<Attack> {
  public:
    // Beyond this local |x| an attack has left the field.
    static constexpr float kFieldEdge = 2500;

    // --- Fields ---
    int id = 0;                                // attack kind: key of its record and pool slot
    const AttackData* data = nullptr;          // its record, set by Init
    AttackValue attackValue;                   // the damage package of the release
    ManagerSkeleton* anim = nullptr;           // the visual's controller; not driven here
    std::vector<Unit*>* listTarget = nullptr;  // the opposing side list (shared)
    int direction = 0;                         // +1 flies right, -1 left
    Platform::Vec3 location;                   // a toss's destination, field coordinates
    std::vector<Unit*> listGotHit;             // units a shot has already hit
    BattleTrace* trace = nullptr;              // the battle's trace, or none
    ScanIndex* targetIndex = nullptr;          // the battle's index of listTarget, or none
    HitRoom* hitRoom = nullptr;                // the battle's shared scan room, or none

    // --- Start and step ---
    // Starts the attack at the world position pos. Throws when the attack table has no record
    // for id, or listTarget is empty.
    void Init(const Platform::Vec3& pos, const AttackValue& attackValue,
              std::vector<Unit*>& listTarget);
    // Move, then the off-field check.
    void OnUpdate() override;
    // Makes room in the hit lists up front, so that a battle frame does not grow them.
    void OnCreate() override;

    void VisitReferences(Platform::ReferenceVisitor& visit) override { visit(anim); }

  private:
    void Move();
    void DealDamage();
    void DealDamageMelee();
    void DealDamageShot();
    void DealDamageToss();
    // Hits every unit of hits in order.
    void HitCollected(const std::vector<Unit*>& hits);
    // The attack's box, read once per scan: its local position and reach (range[0] in x,
    // range[1] in y).
    struct Box {
        float x, y, w, h;
        // unit, at local ux, uy, is within the box: horizontal gap within w and a core or
        // vertical gap within h.
        bool Holds(const Unit& unit, float ux, float uy) const;
    };
    Box HitBox() const;
    // Fills lists.hits with the opponents that pass (passes(unit, x, y), with the unit's local
    // position), in list order, up to quota of them (0 or less: no limit), and returns how many
    // candidates a walk along the list tests for that. Looks only within reach rx and ry of the
    // box's centre when the battle keeps an index and the side is large (every opponent that
    // passes stands there), with the positions the index read. Every passes fails a unit
    // farther than rx from the box's centre in x, which a short side's walk tests a block of
    // units at a time.
    template <class Test>
    int Collect(HitLists& lists, const Box& box, float rx, float ry, int quota, Test&& passes);
    // The lists a scan fills: borrowed from the battle's room, or the attack's own.
    class Borrowed;

    HitLists own_;  // the scan room of an attack outside a battle; kept to reuse its room
};

}  // namespace Kolvar
