#pragma once
// EconomyGate: puts the campaign's food rule (FoodGate) in front of a battle's spawn buttons.
// Once the battle has set its buttons up, the gate wraps each button's actions (a tap, a drop
// on the lane): one that the rule refuses is dropped, one it allows pays and goes on to the
// battle. The buttons and the battle stay as they are. The meter and the cooldowns run on the
// battle's scaled clock, so they stop while a tutorial step freezes time. Switched off (free
// spawning), every tap goes through as the battle's own rule has it.
//
// Build it after the battle component (on the same object or a later one), so that its set-up
// runs after the battle's.

#include "campaign/FoodGate.h"
#include "platform/engine/Component.h"

namespace Platform {
class Scene;
}

namespace Kolvar {

class LogicGame;

class EconomyGate : public Platform::ComponentBase<EconomyGate> {
  public:
    // --- Settings (with the screen) ---
    LogicGame* game = nullptr;  // the battle whose buttons are gated
    int level = 0;              // 0-based level played: its row of the campaign table
    int playerLv = 1;           // 1-based player level for the kinds' requireLv
    bool on = true;             // false: free spawning
    // --- State ---
    FoodGate gate;
    int refused = 0;  // taps dropped by the rule

    // The gate of a button's kind; used by the buttons' views.
    const FoodGate& Gate() const { return gate; }

    void OnStart() override;
    void OnUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    bool Allow(int id);
};

// A gate for game on a new root object of scene, made after the battle's own objects. The
// player's level is the record's, and at least the one that reaches this level.
EconomyGate* AddEconomyGate(Platform::Scene& scene, LogicGame& game, int level);

}  // namespace Kolvar
