#pragma once
// LevelEconomy: one row of the campaign table "Datas/Campaign": the food rule of a level (the
// food a battle starts with, how fast the meter fills and its cap) and what a victory pays.
// Rows are found by level (0-based, the level file's order); a level without a row of its own
// plays by the last row of the table, so a level added in the editor is playable at once.

#include <optional>
#include <vector>

#include "platform/json/JsonFields.h"

namespace Kolvar {

class LevelEconomy {
  public:
    int id = 0;           // the level's 0-based position in the level file
    float foodStart = 0;  // food in the meter when the battle starts
    float foodRate = 0;   // food per second of battle clock
    float foodCap = 0;    // the meter's top
    int rewardMoney = 0;  // money paid for a victory
    int rewardExp = 0;    // experience paid for a victory

    bool operator==(const LevelEconomy&) const = default;

    static constexpr auto JsonFields() {
        using Platform::Json::Field;
        return Platform::Json::Fields(
            Field{"id", &LevelEconomy::id}, Field{"foodStart", &LevelEconomy::foodStart},
            Field{"foodRate", &LevelEconomy::foodRate}, Field{"foodCap", &LevelEconomy::foodCap},
            Field{"rewardMoney", &LevelEconomy::rewardMoney},
            Field{"rewardExp", &LevelEconomy::rewardExp});
    }

    // The table, loaded at the first call (rows with a negative id or a cap below 0 are left
    // out with the table's other faults: an unreadable table logs once and stays empty).
    static const std::vector<LevelEconomy>& List();
    // The row of level, else the last row before it, else the row of a table with none: food
    // 100 at 10 a second up to 300, no reward.
    static LevelEconomy For(int level);
    // Test use: forgets the loaded table.
    static void Unload();

  private:
    static std::optional<std::vector<LevelEconomy>> list;
};

}  // namespace Kolvar
