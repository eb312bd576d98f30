#pragma once
// The campaign's account of a battle on the end banner: the stars earned, the money and
// experience paid, the level's best stars and a unit kind the victory unlocked; after a defeat,
// what beat the player and a hint (UnitMatchup.h). Made on the banner of a built campaign
// battle screen, filled from the battle's outcome when the banner shows.

namespace Platform {
class Scene;
}

namespace Kolvar {

class BattleOutcome;
class BattleThreats;

// Adds the account to the banner of scene's battle screen (nothing when it has none); Retry,
// Next and Map move down under it.
void BuildBannerReward(Platform::Scene& scene, int level, BattleOutcome* outcome,
                       BattleThreats* threats);

}  // namespace Kolvar
