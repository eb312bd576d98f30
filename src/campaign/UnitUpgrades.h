#pragma once
// UnitUpgrades: what the player buys with the money victories pay. Every unit kind has a level,
// 1 until bought up, kept in the campaign progress ("upgrades"); a level raises the kind's
// health and damage in the campaign's battles by a tenth of the unit table's figures each
// (level 5 fights with 1.4 times the table's health and damage), up to MAX_LEVEL. A level costs
// more the higher it is: the price from level L to L + 1 is the kind's rarity price times 1.5
// to the power L - 1, rounded to 50. docs/balance.md gives the tables and why.
//
// A unit the player sends in a campaign battle takes its kind's level (SendUpgraded); the
// battle without the campaign keeps every unit at level 1.

#include <utility>
#include <vector>

namespace Kolvar {

class CampaignProgress;
class LogicGame;
class SaveData;
class Unit;
class UnitData;

class UnitUpgrades {
  public:
    static constexpr int MAX_LEVEL = 10;
    // Health and damage gained per level above 1, in percent of the unit table's figures.
    static constexpr int GROWTH_PERCENT = 10;

    // The level of kind id in progress: 1 when not upgraded; a stored level outside 1 to
    // MAX_LEVEL (a hand-edited file) is held inside it.
    static int LevelOf(const CampaignProgress& progress, int id);
    // Health and damage of a kind at level lv (1 to MAX_LEVEL; held inside it).
    static int Hp(const UnitData& kind, int lv);
    static int Damage(const UnitData& kind, int lv);
    // The price of the next level from lv; 0 at MAX_LEVEL.
    static int Price(const UnitData& kind, int lv);
    // The rarity's price of level 2 (an unknown rarity prices as the dearest).
    static int BasePrice(int rarity);

    enum class Result { Done, NeedMoney, MaxLevel, Unknown };
    // Buys the next level of kind id: pays its price from the record's money and raises the
    // level in progress. Unknown for a kind without an active row or a core; nothing changes
    // unless Done. Saves nothing.
    static Result Upgrade(SaveData& record, CampaignProgress& progress, int id);
    // Upgrade on the player's record and progress, and saves both when it is Done: the progress
    // first, so that a failure between the two writes never loses a level that was paid for. A
    // save that fails is logged; the purchase stands in memory.
    static Result BuyAndSave(int id);

    // The kinds the player can send at 1-based player level playerLv (their requireLv reached),
    // cores left out, in the unit table's order.
    static std::vector<const UnitData*> Unlocked(int playerLv);
    // The kinds that open at exactly playerLv: what a victory that raised the player to it
    // unlocked.
    static std::vector<const UnitData*> UnlockedAt(int playerLv);

    // Sets a freshly initialised unit to level lv: its level, health and damage.
    static void Raise(Unit& unit, int lv);
    // Makes every unit the player sends in game take its kind's level in progress, as it is
    // now (the levels are read once: buying happens between battles).
    static void SendUpgraded(LogicGame& game, const CampaignProgress& progress);
};

}  // namespace Kolvar
