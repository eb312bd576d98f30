#include "battle/Attack.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>

#include "battle/BattleTrace.h"
#include "battle/LogicAPI.h"
#include "battle/ScanIndex.h"
#include "battle/Unit.h"
#include "data/AttackData.h"
#include "data/IDs.h"
#include "platform/engine/Time.h"
#include "util/Ez.h"

namespace Kolvar {

namespace {
// Units one attack is expected to hit at most, for the room its lists start with.
constexpr size_t kHitRoom = 32;
// A toss hits everything in its ellipse, which a crowded field fills with many more.
constexpr size_t kTossHitRoom = 256;
}  // namespace

// ---- Start and step ---------------------------------------------------------------------------

void Attack::Init(const Platform::Vec3& pos, const AttackValue& attackValue_,
                  std::vector<Unit*>& listTarget_) {
    if (listTarget_.empty())
        throw std::invalid_argument("attack kind " + std::to_string(id) +
                                    " cannot start without a side to hit");
    Ez::SetPos(this, pos);
    data = AttackData::GetData(id);
    if (!data)
        throw std::runtime_error("attack kind " + std::to_string(id) +
                                 " has no row in the attack table");
    attackValue = attackValue_;
    listTarget = &listTarget_;
    listGotHit.clear();
    if (data->type == IDs::ATTACK_TOSS) {
        // Made at the first toss of this member, which is the frame the pool grew for it.
        if (!hitRoom) {
            own_.hits.reserve(kTossHitRoom);
            own_.found.reserve(kTossHitRoom);
        }
        if (!attackValue.target)
            throw std::invalid_argument("a toss of attack kind " + std::to_string(id) +
                                        " needs a target to fly to");
        location = Ez::GetLpos(attackValue.target);
        return;
    }
    const float c = Ez::GetLpos((*listTarget)[0]).x;
    if (pos.x < c)
        direction = 1;
    else if (c < Ez::GetLpos(this).x)
        direction = -1;
}

void Attack::OnCreate() {
    listGotHit.reserve(kHitRoom);
    own_.hits.reserve(kHitRoom);
    own_.found.reserve(kHitRoom);
}

void Attack::OnUpdate() {
    Move();
    if (std::fabs(Ez::GetLpos(this).x) > kFieldEdge) gameObject()->SetActive(false);
}

void Attack::Move() {
    if (data->type != IDs::ATTACK_TOSS) {
        Ez::AddLposX(this, data->moveSpeed * static_cast<float>(direction) * Ez::TimeMod());
        DealDamage();
        return;
    }
    // A toss goes straight for its spot, landing on it exactly when it is within one step.
    const float s = data->moveSpeed * Ez::TimeMod();
    const Platform::Vec3 at = Ez::GetLpos(this);
    const Platform::Vec3 d{location.x - at.x, location.y - at.y, location.z - at.z};
    const float left = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (left <= s) {
        Ez::SetLpos(this, location);
    } else {
        const float k = s / left;
        Ez::SetLpos(this, {at.x + d.x * k, at.y + d.y * k, at.z + d.z * k});
    }
    if (Ez::OnDistance(this, location, s)) DealDamageToss();
}

// ---- Hit scans --------------------------------------------------------------------------------

void Attack::DealDamage() {
    if (data->type == IDs::ATTACK_SHOT)
        DealDamageShot();
    else if (data->type == IDs::ATTACK_)
        DealDamageMelee();
}

Attack::Box Attack::HitBox() const {
    const Platform::Vec3 at = Ez::GetLpos(this);
    return {at.x, at.y, static_cast<float>(data->range.at(0)),
            static_cast<float>(data->range.at(1))};
}

bool Attack::Box::Holds(const Unit& unit, float ux, float uy) const {
    if (LogicAPI::OutDistance(x, ux, w)) return false;
    return unit.core || !LogicAPI::OutDistance(y, uy, h);
}

HitLists& HitRoom::Borrow() {
    if (used_ == lists_.size()) lists_.push_back(std::make_unique<HitLists>());
    return *lists_[used_++];
}

class Attack::Borrowed {
  public:
    explicit Borrowed(Attack& attack)
        : room_(attack.hitRoom), lists_(room_ ? room_->Borrow() : attack.own_) {}
    ~Borrowed() {
        if (room_) room_->GiveBack();
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
    HitLists& lists() { return lists_; }

  private:
    HitRoom* room_;
    HitLists& lists_;
};

void Attack::HitCollected(const std::vector<Unit*>& hits) {
    for (Unit* unit : hits)
        unit->PlayGotHit(attackValue);
}

template <class Test>
int Attack::Collect(HitLists& lists, const Box& box, float rx, float ry, int quota, Test&& passes) {
    std::vector<Unit*>& hits = lists.hits;
    std::vector<int>& found = lists.found;
    hits.clear();
    const std::vector<Unit*>& list = *listTarget;
    const size_t limit = quota > 0 ? static_cast<size_t>(quota) : list.size() + 1;
    const bool boxed =
        std::isfinite(box.x) && std::isfinite(box.y) && std::isfinite(rx) && std::isfinite(ry);
    const ScanIndex* index =
        targetIndex && boxed ? targetIndex->For(list, Platform::Time::FrameCount()) : nullptr;
    // Room for the whole side (and the one index past a full quota) as soon as the side has
    // grown, not when a larger crowd than ever before is first hit: a side list grows in a
    // frame that allocates anyway, a crowd in any frame.
    const size_t room = list.capacity() + 1;
    if (hits.capacity() < room) hits.reserve(room);
    if (index && found.capacity() < room) found.reserve(room);
    const ScanIndex::Rows* rows =
        targetIndex && !index ? targetIndex->Flat(list, Platform::Time::FrameCount()) : nullptr;
    if (rows) {
        // Every hit test fails a unit farther than rx from the box's centre in x: that part
        // is tested a block at a time, the full test only where it passes, in list order.
        constexpr size_t kLanes = ScanIndex::kLanes;
        for (size_t i = 0; i < list.size(); i += kLanes) {
            unsigned near = ScanIndex::Near(rows->x + i, box.x, false, false, rx);
            if (list.size() - i < kLanes) near &= (1u << (list.size() - i)) - 1;
            for (; near != 0; near &= near - 1) {
                const size_t at = i + static_cast<size_t>(std::countr_zero(near));
                if (!passes(*list[at], rows->x[at], rows->y[at])) continue;
                hits.push_back(list[at]);
                if (hits.size() == limit) return static_cast<int>(at) + 1;
            }
        }
        return static_cast<int>(list.size());
    }
    if (!index) {
        int tested = 0;
        for (Unit* unit : list) {
            ++tested;
            const Platform::Vec3& at = unit->gameObject()->LocalPosition();
            if (!passes(*unit, at.x, at.y)) continue;
            hits.push_back(unit);
            if (hits.size() == limit) break;
        }
        return tested;
    }
    // The lowest indices that pass, kept as a heap with the highest on top: once the quota is
    // full, only lower indices can still change the result.
    found.clear();
    const int count = static_cast<int>(list.size());
    index->Visit(ScanIndex::Around(box.x, box.y, rx, ry), [&](int i, float x, float y) {
        if (passes(*list[static_cast<size_t>(i)], x, y)) {
            found.push_back(i);
            std::push_heap(found.begin(), found.end());
            if (found.size() > limit) {
                std::pop_heap(found.begin(), found.end());
                found.pop_back();
            }
        }
        return found.size() == limit ? found.front() : count;
    });
    std::sort_heap(found.begin(), found.end());
    for (int i : found)
        hits.push_back(list[static_cast<size_t>(i)]);
    // The walk stops at the last hit of a full quota, or tests the whole list.
    return found.size() == limit ? found.back() + 1 : count;
}

void Attack::DealDamageMelee() {
    Borrowed room(*this);
    const Box box = HitBox();
    const int tested =
        Collect(room.lists(), box, box.w, box.h, attackValue.value,
                [&](const Unit& unit, float x, float y) { return box.Holds(unit, x, y); });
    if (trace) trace->OnHitScan(tested);
    HitCollected(room.lists().hits);
    gameObject()->SetActive(false);  // a melee attack lasts one step, hit or not
}

void Attack::DealDamageShot() {
    Borrowed room(*this);
    const Box box = HitBox();
    const int tested = Collect(room.lists(), box, box.w, box.h, attackValue.value,
                               [&](const Unit& unit, float x, float y) {
                                   // The box first: most opponents are not in it, and both tests
                                   // only read.
                                   return box.Holds(unit, x, y) &&
                                          std::find(listGotHit.begin(), listGotHit.end(), &unit) ==
                                              listGotHit.end();
                               });
    if (trace) trace->OnHitScan(tested);
    // The quota ends the shot, but what this frame collected is still hit.
    for (Unit* unit : room.lists().hits) {
        unit->PlayGotHit(attackValue);
        listGotHit.push_back(unit);
        if (static_cast<int>(listGotHit.size()) == attackValue.value)
            gameObject()->SetActive(false);
    }
}

void Attack::DealDamageToss() {
    Borrowed room(*this);
    const Box box = HitBox();
    const float w = box.w, h = box.h;
    // The limit counts units hit, and 0 or less is no limit: a toss without one is not ended
    // by an opponent that is within reach in x but outside the ellipse before any is hit. The
    // ellipse lies within the box of its two radii.
    const Platform::Vec3 centre = Ez::GetLpos(this);
    const int tested =
        Collect(room.lists(), box, w, h, attackValue.value, [&](const Unit&, float x, float y) {
            if (LogicAPI::OutDistance(x, box.x, w)) return false;
            return Ez::OnEllipse(x, y, centre, w, h);
        });
    if (trace) trace->OnHitScan(tested);
    HitCollected(room.lists().hits);
    gameObject()->SetActive(false);
}

}  // namespace Kolvar
