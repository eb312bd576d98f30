/*
 * Holds one food meter shared by all kinds and one cooldown slot for each. Start fills both, Step
 * moves them with the battle clock, and Check judges a kind without changing anything. TryPay runs
 * Check itself before it takes food, so a caller need not ask first.
 */
#include "campaign/FoodGate.h"

#include <algorithm>
#include <utility>

#include "data/UnitData.h"

namespace Kolvar {

void FoodGate::Start(const LevelEconomy& economy, int playerLv,
                     const std::vector<const UnitData*>& kinds) {
    economy_ = economy;
    playerLv_ = playerLv;
    food_ = std::min(economy.foodStart, economy.foodCap);
    slots_.clear();
    for (const UnitData* kind : kinds) {
        if (!kind) continue;
        Slot slot;
        slot.id = kind->id;
        slot.cost = kind->cost;
        slot.requireLv = kind->requireLv;
        slot.cooldown = std::max(0.0f, kind->timeCooldown);
        // Both get the wait, so CooldownPart starts at 1 for a positive timeWait.
        slot.left = slot.total = std::max(0.0f, kind->timeWait);
        slots_.push_back(slot);
    }
}

void FoodGate::Step(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    food_ = std::min(economy_.foodCap, food_ + economy_.foodRate * dt);
    for (Slot& slot : slots_)
        slot.left = std::max(0.0f, slot.left - dt);
}

const FoodGate::Slot* FoodGate::Find(int id) const {
    for (const Slot& slot : slots_)
        if (slot.id == id) return &slot;
    return nullptr;
}

FoodGate::Slot* FoodGate::Find(int id) {
    return const_cast<Slot*>(std::as_const(*this).Find(id));
}

SpawnBlock FoodGate::Check(int id) const {
    const Slot* slot = Find(id);
    if (!slot) return SpawnBlock::Unknown;
    // The order decides which reason is reported when several apply: a locked kind reads Locked
    // even while it cools down.
    if (playerLv_ < slot->requireLv) return SpawnBlock::Locked;
    if (slot->left > 0) return SpawnBlock::Cooldown;
    if (food_ < static_cast<float>(slot->cost)) return SpawnBlock::Food;
    return SpawnBlock::None;
}

bool FoodGate::TryPay(int id) {
    if (Check(id) != SpawnBlock::None) return false;
    // Check has returned None, so the slot exists.
    Slot& slot = *Find(id);
    food_ -= static_cast<float>(slot.cost);
    // total changes from the first wait to the regular cooldown here: with a cooldown of 4,
    // CooldownPart gives 0.75 after one second.
    slot.left = slot.total = slot.cooldown;
    return true;
}

int FoodGate::Cost(int id) const {
    const Slot* slot = Find(id);
    return slot ? slot->cost : 0;
}

int FoodGate::RequireLv(int id) const {
    const Slot* slot = Find(id);
    return slot ? slot->requireLv : 0;
}

float FoodGate::CooldownPart(int id) const {
    const Slot* slot = Find(id);
    // A kind with no cooldown has a total of 0, which must not be divided by.
    if (!slot || !(slot->total > 0)) return 0;
    return std::clamp(slot->left / slot->total, 0.0f, 1.0f);
}

}  // namespace Kolvar
