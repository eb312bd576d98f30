#pragma once
// SimBattle: one headless battle played by a scripted player, for `kolvar level sim`. The
// player looks at the buttons four times a second of battle clock and taps by its strategy:
//
//   idle        never taps
//   cheapest    the cheapest kind it can send, whenever it can (a beginner tapping whatever
//               is affordable)
//   mix         the unlocked kinds in turn, waiting for the next in line
//   strongest   the dearest unlocked kind, whenever it can
//   planned     keeps a planned ratio and waits for the food of the kind furthest behind it:
//               one of the cheapest kind for each splash kind (no target limit); before any
//               splash kind is open, two of the cheapest for one of the fastest other kind
//
// With the campaign's rules (economy) each tap must pass the food gate (a greyed button is not
// tapped) and the enemy core has the level's health; without them the player taps once a
// second, the way cheapest/mix/strongest would choose with no costs.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Kolvar {

enum class SimStrategy { Idle, Cheapest, Mix, Strongest, Planned };

constexpr SimStrategy kSimStrategies[] = {SimStrategy::Idle, SimStrategy::Cheapest,
                                          SimStrategy::Mix, SimStrategy::Strongest,
                                          SimStrategy::Planned};
const char* SimStrategyName(SimStrategy s);

struct SimSetup {
    std::string levelFile;
    int level = 0;
    SimStrategy strategy = SimStrategy::Idle;
    std::uint64_t seed = 1;
    bool economy = false;
    float dt = 1.0f / 60.0f;
    float maxSeconds = 600;
    // The campaign's unit levels of the player's kinds (kind id as text -> level, as the
    // progress file keeps them); empty: every unit at level 1.
    std::map<std::string, int> upgrades;
};

struct SimResult {
    std::string winner;  // "ally", "enemy" or "none" (time limit or both fell)
    float seconds = 0;   // battle clock at the end
    int allyHp = 0, allyMaxHP = 0, enemyHp = 0, enemyMaxHP = 0;
    int taps = 0;
    int enemyUnits = 0;  // enemy units that joined (not the core)
    int passed = 0;      // of them, those that walked past the army to the core (SimBattlePasses)
};

// Plays the battle; nullopt with a message in error when it cannot start.
std::optional<SimResult> RunSimBattle(const SimSetup& setup, std::string& error);

}  // namespace Kolvar
