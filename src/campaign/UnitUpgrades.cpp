/*
 * Prices and sells unit levels and applies them to the units of a battle. Upgrade moves money and
 * level in memory, and BuyAndSave adds the writes to disk. For a battle, SendUpgraded copies the
 * bought levels into a callback on the game, which hands each matching unit to Raise. Levels are
 * clamped on reading and again in the stat formulas, so a stored value out of range does not reach
 * a unit.
 */
#include "campaign/UnitUpgrades.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "battle/LogicAPI.h"
#include "battle/LogicGame.h"
#include "battle/Unit.h"
#include "campaign/CampaignProgress.h"
#include "data/Constants.h"
#include "data/IDs.h"
#include "data/UnitData.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "services/storage/ManagerStorage.h"
#include "services/storage/SaveData.h"

namespace Kolvar {

namespace {

// A level's price grows by half from one level to the next, and is a round figure.
constexpr double kPriceGrowth = 1.5;
constexpr int kPriceStep = 50;

// Adding 50 before the division rounds a positive figure to the nearest whole: base 25 at level 2
// gives 25 * 110 = 2750, then 2800 / 100 = 28. The product is taken in long long so that a large
// base cannot overflow before the clamp.
int Grown(int base, int lv) {
    const long long percent =
        100LL + UnitUpgrades::GROWTH_PERCENT * (std::clamp(lv, 1, UnitUpgrades::MAX_LEVEL) - 1);
    const long long value = (static_cast<long long>(base) * percent + 50) / 100;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Cores have rows in the unit table's id space but are neither sold, listed as unlocked nor raised
// by SendUpgraded.
bool IsCore(int id) {
    return id == Constants::CORE_ALLY || id == Constants::CORE_ENEMY;
}

}  // namespace

int UnitUpgrades::LevelOf(const CampaignProgress& progress, int id) {
    // The upgrades are keyed by the id as decimal text, so Upgrade must write with the same
    // std::to_string key.
    const auto it = progress.upgrades.find(std::to_string(id));
    if (it == progress.upgrades.end()) return 1;
    return std::clamp(it->second, 1, MAX_LEVEL);
}

int UnitUpgrades::Hp(const UnitData& kind, int lv) {
    return Grown(kind.hp, lv);
}

int UnitUpgrades::Damage(const UnitData& kind, int lv) {
    return Grown(kind.att, lv);
}

int UnitUpgrades::BasePrice(int rarity) {
    switch (rarity) {
        case IDs::UNIT_RARITY_COMMON:
            return 1000;
        case IDs::UNIT_RARITY_RARE:
            return 1500;
        case IDs::UNIT_RARITY_EPIC:
            return 2000;
        default:
            return 3000;
    }
}

int UnitUpgrades::Price(const UnitData& kind, int lv) {
    if (lv >= MAX_LEVEL) return 0;
    // For a rarity price of 1500 at level 3, raw is 1500 * 2.25 = 3375; that is 67.5 steps of 50,
    // which llround takes up to 68, so the price is 3400. A level below 1 is priced as level 1.
    const double raw = BasePrice(kind.rarity) * std::pow(kPriceGrowth, std::max(lv, 1) - 1);
    const long long rounded = std::llround(raw / kPriceStep) * kPriceStep;
    return static_cast<int>(std::min<long long>(rounded, IDs::MAX));
}

UnitUpgrades::Result UnitUpgrades::Upgrade(SaveData& record, CampaignProgress& progress, int id) {
    const UnitData* kind = UnitData::GetData(id);
    if (!kind || IsCore(id)) return Result::Unknown;
    // The clamped level is used for both the price and the new value: a stored 0 counts as 1, is
    // priced as 1 and becomes 2.
    const int lv = LevelOf(progress, id);
    if (lv >= MAX_LEVEL) return Result::MaxLevel;
    const int price = Price(*kind, lv);
    if (record.Money() < price) return Result::NeedMoney;
    // Every refusal has returned by now, so money and level change together or not at all. Money
    // equal to the price is enough and leaves 0.
    record.SetMoney(record.Money() - price);
    progress.upgrades[std::to_string(id)] = lv + 1;
    return Result::Done;
}

UnitUpgrades::Result UnitUpgrades::BuyAndSave(int id) {
    const Result result = Upgrade(SaveData::Instance(), CampaignProgress::Instance(), id);
    if (result != Result::Done) return result;
    try {
        CampaignProgress::Save();
        ManagerStorage::SaveGame();
    } catch (const Platform::IoError& e) {
        Platform::Log::Error("The upgrade could not be saved", e.what());
    }
    // Still Done after a failed save, because the purchase holds in memory.
    return result;
}

std::vector<const UnitData*> UnitUpgrades::Unlocked(int playerLv) {
    std::vector<const UnitData*> kinds;
    // The result points at the table's rows instead of copying them, so it must not outlive that
    // list.
    for (const UnitData& kind : UnitData::ListUnitData())
        if (!IsCore(kind.id) && kind.requireLv <= playerLv) kinds.push_back(&kind);
    return kinds;
}

std::vector<const UnitData*> UnitUpgrades::UnlockedAt(int playerLv) {
    std::vector<const UnitData*> kinds;
    for (const UnitData& kind : UnitData::ListUnitData())
        if (!IsCore(kind.id) && kind.requireLv == playerLv) kinds.push_back(&kind);
    return kinds;
}

void UnitUpgrades::Raise(Unit& unit, int lv) {
    // A unit without its table row has no base figures and is left as it is.
    if (!unit.data) return;
    unit.lv = std::clamp(lv, 1, MAX_LEVEL);
    // The level's growth is worked into the base figure before LogicAPI applies the rank. hp is
    // set along with maxHP, so the unit starts at full health; raising one in mid-battle would
    // heal it.
    unit.maxHP = unit.hp = LogicAPI::GetHp(Hp(*unit.data, unit.lv), unit.rank, 1);
    unit.damage = LogicAPI::GetDamage(Damage(*unit.data, unit.lv), unit.rank, 1);
}

void UnitUpgrades::SendUpgraded(LogicGame& game, const CampaignProgress& progress) {
    std::vector<std::pair<int, int>> levels;
    for (const UnitData& kind : UnitData::ListUnitData()) {
        const int lv = LevelOf(progress, kind.id);
        // Kinds at level 1 are left out, so their units pass through the callback unchanged.
        if (lv > 1 && !IsCore(kind.id)) levels.emplace_back(kind.id, lv);
    }
    if (levels.empty()) {
        // Clears a callback set earlier, which would otherwise go on raising units by old levels.
        game.actPlayerUnit = nullptr;
        return;
    }
    // The callback owns its list of levels, so progress need not outlive this call.
    game.actPlayerUnit = [levels = std::move(levels)](Unit& unit) {
        for (const auto& [id, lv] : levels)
            if (unit.id == id) return Raise(unit, lv);
    };
}

}  // namespace Kolvar
