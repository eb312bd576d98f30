#pragma once
// The campaign's parts of the battle screen, added to a battle screen once it is built: the
// food gate in front of the spawn buttons (unless free spawning is on) with each button's cost,
// veil, cooldown sweep and lock; the heads-up display (level, wave, clock, both cores' health,
// food); the pause button and panel (Resume, Retry, Map, the 2x switch, Settings); the first
// battle's tutorial; the end of the battle's pay and save, and the banner's Next and Map.
//
// The headless battle and the level sim play the battle screen without these parts (the
// battle's own rule); the window, and screenshots without the battle's options, play with them.

namespace Platform {
class Scene;
}

namespace Kolvar {

struct ServiceLayers;

// Adds the parts to the battle screen built in scene; throws std::logic_error when the scene is
// not a battle screen.
void BuildCampaignBattle(Platform::Scene& scene);

}  // namespace Kolvar
