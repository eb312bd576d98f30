#pragma once
// BattleThreats: which enemy kind did the player the most harm in a battle, for the defeat
// banner's hint. Every frame while the battle plays, each living enemy unit (not the core)
// that is attacking adds the damage it deals in that frame's battle time (its damage times its
// attacks per second) to its kind's tally. Allocates only when a kind is first seen.

#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace Kolvar {

class LogicGame;

class BattleThreats : public Platform::ComponentBase<BattleThreats> {
  public:
    // --- Settings (with the screen) ---
    LogicGame* game = nullptr;

    // The kind with the largest tally; 0 when no enemy unit has attacked.
    int Worst() const;
    // The tally of a kind (0 when never seen).
    float Of(int id) const;

    void OnUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    std::vector<std::pair<int, float>> tally_;
};

}  // namespace Kolvar
