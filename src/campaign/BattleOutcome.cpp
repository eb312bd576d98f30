/*
 * Watches a battle each frame and settles it once: decide the winner, pay and save a victory, then
 * tell onEnd.
 */
#include "campaign/BattleOutcome.h"

#include "battle/LogicGame.h"
#include "campaign/CampaignProgress.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "services/storage/ManagerStorage.h"
#include "services/storage/SaveData.h"

namespace Kolvar {

void BattleOutcome::OnUpdate() {
    // PLAYING is also false before the start; frame 0 tells that case from a finished battle.
    if (ended || !game || game->PLAYING || game->frame == 0) return;
    ended = true;
    // If both cores are down, it counts as a defeat.
    won = game->coreEnemy->hp <= 0 && game->coreAlly->hp > 0;
    if (won && pays) {
        victory = Campaign::ApplyVictory(SaveData::Instance(), CampaignProgress::Instance(), level,
                                         levelCount, game->coreAlly->hp, game->coreAlly->maxHP);
        try {
            ManagerStorage::SaveGame();
            CampaignProgress::Save();
        } catch (const Platform::IoError& e) {
            // The reward stays in memory, and onEnd is still called.
            Platform::Log::Error("The game could not be saved after the victory", e.what());
        }
    }
    if (onEnd) onEnd(won, victory);
}

void BattleOutcome::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(game);
}

}  // namespace Kolvar
