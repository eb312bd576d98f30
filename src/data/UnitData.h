#pragma once
// UnitData: one row of the unit table "Datas/Unit", a unit kind's base stats, attack and
// movement. The table is loaded at first use and shared read-only for the rest of the run.

#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonFields.h"

namespace Kolvar {

class UnitData {
  public:
    int id = 0;                   // row identifier; spawn entries and units name their row by it
    std::string name;             // the unit's name
    std::string nameText;         // the language table's key of its name ("unit.footman")
    int rarity = 0;               // IDs::UNIT_RARITY_*
    int hp = 0;                   // base health
    int att = 0;                  // base damage
    int attID = 0;                // id of the AttackData row of the unit's attack
    int attValue = 0;             // target limit carried by every attack of the unit
    float attPerSecond = 0;       // attacks per second
    int attRange = 0;             // attack reach the unit rolls its working range from
    int critRate = 0;             // chance in percent of a critical (double) hit
    int moveType = 0;             // IDs::MOVE_*
    std::vector<int> moveValue;   // [speed, spotting reach in x, spotting reach in y]
    std::vector<int> skillID;     // not read by the game
    std::vector<int> skillValue;  // not read by the game
    int rageGain = 0;             // carried by every attack of the unit
    int cost = 0;                 // not read by the game
    float timeWait = 0;           // not read by the game
    float timeCooldown = 0;       // not read by the game
    int requireLv = 0;            // not read by the game
    bool active = false;          // only active rows enter the table

    // Seconds between two attacks: 1 / attPerSecond, infinite for a rate of 0.
    float AttackDelay() const;

    // The table: the active rows of "Datas/Unit" in file order, loaded at the first call.
    static const std::vector<UnitData>& ListUnitData();
    // The first row of the table with this id, or nullptr (an inactive row is never found).
    static const UnitData* GetData(int id);
    // Test use: forgets the loaded table so that the next read loads it again. The game never
    // calls it: its tables are loaded once per run.
    static void Unload();

    bool operator==(const UnitData&) const = default;

    static constexpr auto JsonFields() {
        using Platform::Json::Field;
        return Platform::Json::Fields(
            Field{"id", &UnitData::id}, Field{"name", &UnitData::name},
            Field{"nameText", &UnitData::nameText}, Field{"rarity", &UnitData::rarity},
            Field{"hp", &UnitData::hp}, Field{"att", &UnitData::att},
            Field{"attID", &UnitData::attID}, Field{"attValue", &UnitData::attValue},
            Field{"attPerSecond", &UnitData::attPerSecond}, Field{"attRange", &UnitData::attRange},
            Field{"critRate", &UnitData::critRate}, Field{"moveType", &UnitData::moveType},
            Field{"moveValue", &UnitData::moveValue}, Field{"skillID", &UnitData::skillID},
            Field{"skillValue", &UnitData::skillValue}, Field{"rageGain", &UnitData::rageGain},
            Field{"cost", &UnitData::cost}, Field{"timeWait", &UnitData::timeWait},
            Field{"timeCooldown", &UnitData::timeCooldown},
            Field{"requireLv", &UnitData::requireLv}, Field{"active", &UnitData::active});
    }

  private:
    static std::optional<std::vector<UnitData>> listUnitData;  // absent until the first read
};

}  // namespace Kolvar
