#pragma once
// How the campaign plays a battle, beyond the battle's own rules: the food rule in front of the
// spawn buttons (off while free spawning is on), the unit levels bought in the barracks for
// the units the player sends, and the level's enemy health figure on the enemy core. The
// window's campaign battle and `kolvar --headless --campaign` both set their battle up through
// it, so that a record plays the same battle in both.

namespace Platform {
class Scene;
}

namespace Kolvar {

class CampaignProgress;
class EconomyGate;
class LogicGame;

namespace Campaign {

// Sets up game (built in scene, not started) to play level (0-based) as the campaign does for
// the player record and progress; a test play from the editor (fromEditor) keeps the table's
// unit figures. Returns the food gate, made on a new root object of scene.
EconomyGate* PrepareBattle(Platform::Scene& scene, LogicGame& game, int level,
                           const CampaignProgress& progress, bool fromEditor = false);

}  // namespace Campaign

}  // namespace Kolvar
