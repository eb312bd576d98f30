#pragma once
// FoodGate: the campaign's spawn rule, without any screen. A food meter fills at the level's
// rate up to its cap; a unit kind can be sent when the player's level has reached the kind's
// requireLv, its button's cooldown is over and the meter holds its cost. Sending pays the cost
// and starts the kind's cooldown (timeCooldown). A kind's first cooldown is its timeWait, so a
// heavy unit cannot be sent in the battle's first seconds.
//
// The gate knows the kinds it was started with; it allocates only in Start.

#include <vector>

#include "campaign/LevelEconomy.h"

namespace Kolvar {

class UnitData;

// Why a kind cannot be sent now; None: it can.
enum class SpawnBlock { None, Locked, Cooldown, Food, Unknown };

class FoodGate {
  public:
    // Starts a battle: the meter at the level's start food, every kind of the list waiting its
    // timeWait. playerLv is the 1-based player level the kinds' requireLv is compared with.
    void Start(const LevelEconomy& economy, int playerLv,
               const std::vector<const UnitData*>& kinds);
    // Advances by dt seconds of battle clock (0 while the battle's time is frozen).
    void Step(float dt);
    // Why the kind of this id cannot be sent now.
    SpawnBlock Check(int id) const;
    // Sends a kind if it can be: pays, starts the cooldown and returns true; else false.
    bool TryPay(int id);

    float Food() const { return food_; }
    float Cap() const { return economy_.foodCap; }
    const LevelEconomy& Economy() const { return economy_; }
    // The kind's cost (0 for a kind the gate does not know).
    int Cost(int id) const;
    // The kind's requireLv (0 for a kind the gate does not know).
    int RequireLv(int id) const;
    // The part of the whole cooldown left (0 to 1).
    float CooldownPart(int id) const;

  private:
    struct Slot {
        int id = 0;
        int cost = 0;
        int requireLv = 0;
        float cooldown = 0;  // the whole cooldown after a spawn
        float left = 0;      // seconds left
        float total = 0;     // the length of the cooldown running now
    };
    const Slot* Find(int id) const;
    Slot* Find(int id);
    LevelEconomy economy_;
    int playerLv_ = 1;
    float food_ = 0;
    std::vector<Slot> slots_;
};

}  // namespace Kolvar
