#include "battle/Unit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "battle/BattleTrace.h"
#include "battle/EventHitParams.h"
#include "battle/LogicAPI.h"
#include "battle/ScanIndex.h"
#include "data/AttackData.h"
#include "data/Constants.h"
#include "data/IDs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "services/events/EventGame.h"
#include "services/events/ManagerEvent.h"
#include "util/Ez.h"

namespace Kolvar {

namespace {

// The names are made once, so that playing an animation every frame builds no text.
const std::string& AnimIdle() {
    static const std::string name = Constants::ANIMATION_IDLE[0];
    return name;
}
const std::string& AnimMove() {
    static const std::string name = Constants::ANIMATION_MOVE[0];
    return name;
}
const std::string& AnimAttack() {
    static const std::string name = Constants::ANIMATION_ATTACK[0];
    return name;
}
const std::string& AnimHit() {
    static const std::string name = Constants::ANIMATION_HIT[0];
    return name;
}
const std::string& AnimDie() {
    static const std::string name = Constants::ANIMATION_DIE[0];
    return name;
}
const std::string& EventHit() {
    static const std::string name = EventGame::EVENT_HIT;
    return name;
}

constexpr int kMainTrack = 0;
// Opponents at the head of the side list a spotting scan tests before the index's grid: its
// answer stands there often.
constexpr int kSpotPrefix = 8;
constexpr int kHitTrack = 1;

// Hands a scan's count of tested candidates to the trace (none in play) and passes its result.
Unit* Scanned(BattleTrace* trace, int tested, Unit* found) {
    if (trace) trace->OnTargetScan(tested);
    return found;
}

// A wide result held within the 32-bit range.
int Saturated(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

// ---- Life and step ----------------------------------------------------------------------------

void Unit::Init(int rank_, int lv_, ActAttack actAttack_, std::vector<Unit*>& listTarget_,
                float timeIdle_) {
    data = UnitData::GetData(id);
    if (!data)
        throw std::runtime_error("unit kind " + std::to_string(id) +
                                 " has no active row in the unit table");
    if (listTarget_.empty())
        throw std::invalid_argument("unit kind " + std::to_string(id) +
                                    " cannot start a life with an empty target list");
    looked_ = {};
    rank = rank_;
    lv = lv_;
    listTarget = &listTarget_;
    actAttack = std::move(actAttack_);
    timeIdle = timeIdle_;

    maxHP = hp = LogicAPI::GetHp(data->hp, rank, lv);
    damage = LogicAPI::GetDamage(data->att, rank, lv);

    // A new life starts its clocks afresh, also for a unit taken again from the pool.
    timer = 0;
    timerAttack = 0;
    attackingTarget = nullptr;
    spotted_ = {};

    // Facing: towards the opposing core; level with it, the facing stays.
    const float coreX = Ez::GetLpos((*listTarget)[0]).x;
    const float ownX = Ez::GetLpos(this).x;
    if (anim) {
        if (coreX > ownX)
            anim->gameObject()->SetLocalScale({1, 1, 1});
        else if (coreX < ownX)
            anim->gameObject()->SetLocalScale({-1, 1, 1});
    }
    PlayIdle();
}

void Unit::Move() {
    if (hp <= 0) return;
    // Idle wait: nothing else happens, the charge included.
    if (timer < timeIdle) {
        timer += Ez::TimeMod();
        return;
    }
    // Attack charge, up to the delay.
    if (timerAttack < AttackDelay()) timerAttack += Ez::TimeMod();
    // An attacking unit waits for its attack animation to complete.
    if (status == UnitStatus::ATTACK) return;
    switch (data->moveType) {
        case IDs::MOVE_:
            Move_();
            break;
        case IDs::MOVE_BLOCK:
            MoveBlock();
            break;
        case IDs::MOVE_CORE:
            MoveCore();
            break;
        default:
            break;
    }
}

// ---- Movement ---------------------------------------------------------------------------------

void Unit::Move_() {
    attackingTarget = CheckAttack(Origin());
    if (attackingTarget)
        PlayAttack();
    else
        MoveX((*listTarget)[0]);
}

void Unit::MoveBlock() {
    // Both scans measure from where the unit stands before it steps.
    const ScanOrigin from = Origin();
    attackingTarget = CheckAttack(from);
    if (attackingTarget) {
        PlayAttack();
        return;
    }
    const Unit* spotted = CheckDetect(from);
    if (spotted && LogicAPI::OutDistanceY(this, spotted, AttackRecord().range.at(1)))
        MoveY(spotted);
    else
        MoveX((*listTarget)[0]);
}

void Unit::MoveCore() {
    Unit* opposingCore = (*listTarget)[0];
    Scanned(trace, 1, nullptr);  // its one candidate: the opposing core
    if (LogicAPI::OutDistanceX(this, opposingCore, range)) {
        MoveX(opposingCore);
    } else {
        attackingTarget = opposingCore;
        PlayAttack();
    }
}

void Unit::MoveX(const Unit* unit) {
    const float there = Ez::GetLpos(unit).x, here = Ez::GetLpos(this).x;
    const float step = static_cast<float>(data->moveValue.at(0)) * Ez::TimeMod();
    if (there > here)
        Ez::AddLposX(this, step);
    else if (there < here)
        Ez::AddLposX(this, -step);
    PlayMove();
}

void Unit::MoveY(const Unit* unit) {
    const float there = Ez::GetLpos(unit).y, here = Ez::GetLpos(this).y;
    const float step = static_cast<float>(data->moveValue.at(0)) * Ez::TimeMod() * 0.5f;
    if (there > here)
        Ez::AddLposY(this, step);
    else if (there < here)
        Ez::AddLposY(this, -step);
    PlayMove();
}

// ---- Animation steps --------------------------------------------------------------------------

void Unit::PlayIdle() {
    status = UnitStatus::IDLE;
    if (anim) anim->PlayAnim(AnimIdle(), true, true, kMainTrack);
}

void Unit::PlayMove() {
    // Starting to walk after standing or attacking rolls a new reach.
    if (status == UnitStatus::IDLE || status == UnitStatus::ATTACK)
        range = static_cast<int>(static_cast<float>(data->attRange) *
                                 Platform::Random::Range(0.7f, 1.0f));
    status = UnitStatus::MOVE;
    if (data->moveValue.at(0) >= 1 && anim) anim->PlayAnim(AnimMove(), true, false, kMainTrack);
}

void Unit::PlayAttack() {
    if (timerAttack < AttackDelay()) return;  // still charging: stay as it is
    timerAttack = 0;
    status = UnitStatus::ATTACK;
    if (!anim) return;
    anim->PlayAnim(AnimAttack(), true, true, kMainTrack);
    anim->SetAnimEvent([this](const std::string& act) { AttackEvent(act); }, kMainTrack);
    anim->SetDoneEvent([this] { PlayIdle(); }, kMainTrack);
}

// ---- Targeting --------------------------------------------------------------------------------

void Unit::LookUp() const {
    looked_ = {data, AttackData::GetData(data->attID), data->AttackDelay()};
}

void Unit::NoAttackRecord() const {
    throw std::runtime_error("unit kind " + std::to_string(id) + " names attack kind " +
                             std::to_string(data->attID) +
                             ", which the attack table does not hold");
}

Unit* Unit::CheckAttack(const ScanOrigin& from) {
    switch (AttackRecord().type) {
        case IDs::ATTACK_:
            return CheckAttack_(from);
        case IDs::ATTACK_SHOT:
            return CheckAttackShot(from);
        case IDs::ATTACK_TOSS:
            return CheckAttackToss(from);
        default:
            return nullptr;
    }
}

// The scans read what every candidate is measured against once: nothing moves while a unit
// scans. Each test gets the candidate's local x and y (read from it by the walk, kept by the
// index) and reads its core flag only when its position passes. Every test reads only the
// candidate's position and core flag, which the index sorts by, so the index finds the candidate
// the walk finds.

Unit* Unit::CheckAttack_(const ScanOrigin& from) {
    const float reachX = static_cast<float>(range);
    const float reachY = static_cast<float>(AttackRecord().range.at(1));
    return FirstPassing(from, reachX, reachY, [&](const Unit* candidate, float x, float y) {
        if (from.Behind(x) || LogicAPI::OutDistance(from.x, x, reachX)) return false;
        return candidate->core || !LogicAPI::OutDistance(from.y, y, reachY);
    });
}

Unit* Unit::CheckAttackShot(const ScanOrigin& from) {
    return CheckAttack_(from);  // a shot chooses its target the way a melee attack does
}

Unit* Unit::CheckAttackToss(const ScanOrigin& from) {
    const float reach = static_cast<float>(range);
    // The planar distance is never below the gap in y either, so the box holds every passer.
    return FirstPassing(from, reach, reach, [&](const Unit* candidate, float x, float) {
        if (from.Behind(x)) return false;
        // Farther than the reach in x alone is out of reach for a core and, since the planar
        // distance is never below the gap in x, for any unit.
        if (LogicAPI::OutDistance(from.x, x, reach)) return false;
        return candidate->core || !Ez::OutDistance(this, candidate, reach);
    });
}

Unit* Unit::CheckDetect(const ScanOrigin& from) {
    const float reachX = static_cast<float>(data->moveValue.at(1));
    const float reachY = static_cast<float>(data->moveValue.at(2));
    const auto passes = [&](const Unit*, float x, float y) {
        if (from.Behind(x) || LogicAPI::OutDistance(from.x, x, reachX)) return false;
        if (LogicAPI::OutDistance(from.y, y, reachY)) return false;
        // More ahead than beside: the gap in x exceeds twice the gap in y.
        const int t = static_cast<int>(from.y - y);
        return LogicAPI::OutDistance(from.x, x, static_cast<float>(2 * std::abs(t)));
    };
    return FirstPassing(from, reachX, reachY, passes, &spotted_, kSpotPrefix);
}

template <class Test>
Unit* Unit::WalkRows(const float* xs, const float* ys, const ScanOrigin& from, float rx,
                     Test&& passes) {
    const std::vector<Unit*>& list = *listTarget;
    constexpr int kLanes = static_cast<int>(ScanIndex::kLanes);
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; i += kLanes) {
        unsigned near = ScanIndex::Near(xs + i, from.x, from.facesRight, from.facesLeft, rx);
        if (count - i < kLanes) near &= (1u << (count - i)) - 1;
        for (; near != 0; near &= near - 1) {
            const auto at = static_cast<size_t>(i + std::countr_zero(near));
            if (passes(list[at], xs[at], ys[at]))
                return Scanned(trace, static_cast<int>(at) + 1, list[at]);
        }
    }
    return Scanned(trace, count, nullptr);
}

template <class Test>
Unit* Unit::FirstPassing(const ScanOrigin& from, float rx, float ry, Test&& passes, Hint* hint,
                         int prefix) {
    const std::vector<Unit*>& list = *listTarget;
    const bool boxed = std::isfinite(from.x) && std::isfinite(from.y);
    const ScanIndex* index =
        targetIndex && boxed ? targetIndex->For(list, Platform::Time::FrameCount()) : nullptr;
    if (!index) {
        const ScanIndex::Rows* rows =
            targetIndex ? targetIndex->Flat(list, Platform::Time::FrameCount()) : nullptr;
        if (rows) return WalkRows(rows->x, rows->y, from, rx, passes);
        int tested = 0;
        for (Unit* candidate : list) {
            ++tested;
            const Vec3 at = Ez::GetLpos(candidate->gameObject());
            if (passes(candidate, at.x, at.y)) return Scanned(trace, tested, candidate);
        }
        return Scanned(trace, tested, nullptr);
    }
    // The walk above tests every candidate up to the first that passes: the same count.
    const int count = static_cast<int>(list.size());
    int found = count;
    if (hint && hint->unit) {
        // Where it stood at the last scan, unless units before it have left since.
        const Unit* last = hint->unit;
        auto at = static_cast<size_t>(hint->at);
        if (at >= list.size() || list[at] != last) at = static_cast<size_t>(last->sideIndex);
        if (at < list.size() && list[at] == last) {
            const ScanIndex::Spot spot = index->At(at);
            if (passes(last, spot.x, spot.y)) found = static_cast<int>(at);
        }
    }
    ScanIndex::Box box = ScanIndex::Around(from.x, from.y, rx, ry);
    if (from.facesRight) box.x0 = std::max(box.x0, static_cast<double>(from.x));
    if (from.facesLeft) box.x1 = std::min(box.x1, static_cast<double>(from.x));
    index->Visit(
        box,
        [&](int i, float x, float y) {
            if (passes(list[static_cast<size_t>(i)], x, y)) found = i;
            return found;
        },
        found, prefix);
    if (hint) *hint = {found == count ? nullptr : list[static_cast<size_t>(found)], found};
    if (found == count) return Scanned(trace, count, nullptr);
    return Scanned(trace, found + 1, list[static_cast<size_t>(found)]);
}

Unit::ScanOrigin Unit::Origin() const {
    const Vec3 own = Ez::GetLpos(gameObject());
    const float core = Ez::GetLpos((*listTarget)[0]).x;
    return {own.x, own.y, core > 0, core < 0};
}

// ---- Attack release and hits ------------------------------------------------------------------

void Unit::AttackEvent(const std::string& /*act*/) {
    AttackValue value;
    value.damage = [this] { return CalDamage(); };
    value.value = data->attValue;
    value.rageGain = data->rageGain;
    value.target = attackingTarget;
    value.uid = uid;
    if (actAttack) actAttack(attackPoint->Position(), data->attID, value, *listTarget);
}

int Unit::CalDamage() {
    const int r = Platform::Random::Range(0, 100);
    if (r < data->critRate) return Saturated(2 * static_cast<std::int64_t>(damage));  // critical
    return damage;
}

void Unit::PlayGotHit(const AttackValue& attValue) {
    if (!attValue.damage) throw std::invalid_argument("a hit without a damage roll");
    const int d = attValue.damage();
    const int before = hp;
    // Worked out wide and held in range: a huge or negative damage cannot wrap the health.
    const int left = Saturated(static_cast<std::int64_t>(hp) - d);
    hp = left < 0 ? 0 : left;
    if (trace) {
        trace->OnHit(*this, attValue.uid, d);
        if (before > 0 && hp == 0) trace->OnDeath(*this);
    }
    if (anim) {
        if (left > 0) {
            // Survived: the hit overlays track 1, which clears itself when it is done.
            anim->PlayAnim(AnimHit(), false, true, kHitTrack);
            ManagerSkeleton* controller = anim;
            anim->SetDoneEvent([controller] { controller->Clear(kHitTrack); }, kHitTrack);
        } else {
            // Died (again): every track and callback goes, the death plays once and the unit
            // goes back to its pool when it ends.
            anim->Clear(-1);
            anim->PlayAnim(AnimDie(), false, true, kMainTrack);
            Platform::GameObject* self = gameObject();
            anim->SetDoneEvent([self] { self->SetActive(false); }, kMainTrack);
        }
    }
    EventHitParams params;
    params.target = this;
    params.damage = d;
    ManagerEvent::RaiseEvent(EventHit(), &params);
}

}  // namespace Kolvar
