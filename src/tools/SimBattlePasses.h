#pragma once
// SimBattlePasses: counts the enemy units of a sim battle that walked past the player's army.
// An enemy unit has passed when it reached the allied core (it aimed an attack at it or hit it)
// after walking past an allied unit within attack reach in y (the larger vertical reach of the
// two units' attacks) without either of them having attacked the other. It watches the battle
// through its trace (who aimed at and hit whom) and, after every frame, where the units of
// both sides stand.

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "battle/BattleTrace.h"

namespace Kolvar {

class LogicGame;

class SimBattlePasses : public BattleTrace {
  public:
    // Looks at where the units stand after a frame.
    void AfterFrame(const LogicGame& game);
    // Enemy units (not the core) that joined the battle, and those that passed.
    int EnemyUnits() const { return enemyUnits_; }
    int Passed() const { return static_cast<int>(reached_.size()); }

    void OnStart(const LogicGame&) override {}
    void OnWave(int) override {}
    void OnSpawn(const Unit& unit, bool enemy, bool byTap) override;
    void OnRelease(int uid, int attID, int targetUid) override;
    void OnHit(const Unit& unit, int byUid, int damage) override;
    void OnDeath(const Unit&) override {}
    void OnEnd(const char*) override {}

  private:
    static std::uint64_t Pair(int a, int b);
    void Engaged(int byUid, int targetUid);
    int enemyUnits_ = 0;
    int allyCoreUid_ = 0;
    std::unordered_set<int> enemies_;
    std::unordered_set<std::uint64_t> engaged_;      // either attacked the other (low uid first)
    std::unordered_map<std::uint64_t, bool> ahead_;  // (enemy, ally): the enemy stood ahead
    std::unordered_set<int> slipped_;                // walked past an ally unengaged
    std::unordered_set<int> reached_;                // then reached the allied core
};

}  // namespace Kolvar
