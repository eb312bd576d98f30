#pragma once
// BattleOutcome: the campaign's end of a battle. When the battle stops with the enemy core
// down, the victory is paid (Campaign::ApplyVictory) and the record and the progress are
// saved; a defeat changes nothing. A test play from the editor pays nothing. Save failures are
// logged and the game goes on (the next start tells them).

#include <functional>

#include "campaign/CampaignRules.h"
#include "platform/engine/Component.h"

namespace Kolvar {

class LogicGame;

class BattleOutcome : public Platform::ComponentBase<BattleOutcome> {
  public:
    // --- Settings (with the screen) ---
    LogicGame* game = nullptr;
    int level = 0;       // 0-based level played
    int levelCount = 1;  // levels of the file
    bool pays = true;    // false for a test play
    // Told once, when the battle has ended: won or not, and what a victory gave.
    std::function<void(bool won, const Campaign::Victory&)> onEnd;
    // --- State ---
    bool ended = false;
    bool won = false;
    Campaign::Victory victory;

    void OnUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;
};

}  // namespace Kolvar
