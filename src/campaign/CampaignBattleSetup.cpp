#include "campaign/CampaignBattleSetup.h"

#include "battle/LogicGame.h"
#include "campaign/CampaignProgress.h"
#include "campaign/EconomyGate.h"
#include "campaign/UnitUpgrades.h"

namespace Kolvar::Campaign {

EconomyGate* PrepareBattle(Platform::Scene& scene, LogicGame& game, int level,
                           const CampaignProgress& progress, bool fromEditor) {
    EconomyGate* gate = AddEconomyGate(scene, game, level);
    gate->on = !progress.freeSpawning;
    game.applyEnemyHP = true;  // the level's ENEMY HP is the enemy core's health
    // The player's army fights at the levels bought in the barracks; a test play from the
    // editor at the table's figures.
    if (!fromEditor) UnitUpgrades::SendUpgraded(game, progress);
    return gate;
}

}  // namespace Kolvar::Campaign
