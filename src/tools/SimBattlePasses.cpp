/*
 * Finds the enemy units that got past the army by joining two sources: the trace calls record who
 * attacked whom, and AfterFrame compares positions with those of the frame before. A unit first
 * slips past an ally, and counts as passed only if it attacks the allied core after that.
 */
#include "tools/SimBattlePasses.h"

#include <algorithm>
#include <cmath>

#include "battle/LogicGame.h"
#include "battle/Unit.h"
#include "data/AttackData.h"
#include "util/Ez.h"

namespace Kolvar {

namespace {

// Without attack data the reach is 0.
int ReachY(const Unit& unit) {
    const AttackData* attack = unit.data ? AttackData::GetData(unit.data->attID) : nullptr;
    return attack && attack->range.size() > 1 ? attack->range[1] : 0;
}

}  // namespace

// The step through uint32_t keeps a negative b from spilling sign bits over a.
std::uint64_t SimBattlePasses::Pair(int a, int b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
           static_cast<std::uint32_t>(b);
}

void SimBattlePasses::OnSpawn(const Unit& unit, bool enemy, bool) {
    if (!enemy) return;
    ++enemyUnits_;
    enemies_.insert(unit.uid);
}

void SimBattlePasses::Engaged(int byUid, int targetUid) {
    engaged_.insert(Pair(std::min(byUid, targetUid), std::max(byUid, targetUid)));
    if (targetUid == allyCoreUid_ && slipped_.count(byUid)) reached_.insert(byUid);
}

void SimBattlePasses::OnRelease(int uid, int, int targetUid) {
    if (targetUid >= 0) Engaged(uid, targetUid);
}

void SimBattlePasses::OnHit(const Unit& unit, int byUid, int) {
    if (byUid >= 0) Engaged(byUid, unit.uid);
}

void SimBattlePasses::AfterFrame(const LogicGame& game) {
    if (game.coreAlly) allyCoreUid_ = game.coreAlly->uid;
    // The enemy walks towards the allied core, on the side of negative x.
    for (const Unit* enemy : game.listEnemy) {
        if (enemy->core || enemy->hp <= 0) continue;
        const float ex = Ez::GetLpos(enemy).x, ey = Ez::GetLpos(enemy).y;
        for (const Unit* ally : game.listAlly) {
            if (ally->core || ally->hp <= 0) continue;
            const Platform::Vec3 a = Ez::GetLpos(ally);
            const std::uint64_t key = Pair(enemy->uid, ally->uid);
            const bool ahead = ex > a.x;
            // The first sight of a pair only records its side. A pass is the change from ahead to
            // not ahead: with the ally at x 2, an enemy going from 3 to 1.9 has crossed.
            auto [at, fresh] = ahead_.try_emplace(key, ahead);
            if (fresh) continue;
            const bool wasAhead = at->second;
            at->second = ahead;
            if (!wasAhead || ahead) continue;
            const float reach = static_cast<float>(std::max(ReachY(*enemy), ReachY(*ally)));
            if (std::fabs(ey - a.y) > reach) continue;
            // Attacks are looked up at the moment of crossing, so a later one does not undo the
            // slip.
            if (!engaged_.count(
                    Pair(std::min(enemy->uid, ally->uid), std::max(enemy->uid, ally->uid))))
                slipped_.insert(enemy->uid);
        }
    }
}

}  // namespace Kolvar
