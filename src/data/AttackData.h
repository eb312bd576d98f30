#pragma once
// AttackData: one row of the attack table "Datas/Attack", an attack kind: how it travels and
// how far it reaches. Loaded at first use and shared read-only for the rest of the run.

#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonFields.h"

namespace Kolvar {

class AttackData {
  public:
    int id = 0;                    // row identifier, named by UnitData::attID
    int type = 0;                  // IDs::ATTACK_ (melee), ATTACK_SHOT, ATTACK_TOSS
    std::string name;              // not read by the game
    std::string look;              // how it is drawn: a look of looks/AttackView ("arrow")
    std::vector<int> range;        // [horizontal reach, vertical reach]
    float moveSpeed = 0;           // travel speed of a shot or a toss, field units per second
    std::vector<int> effectID;     // not read by the game
    std::vector<int> effectValue;  // not read by the game

    // The table: every row of "Datas/Attack" in file order, loaded at the first call.
    static const std::vector<AttackData>& ListAttackData();
    // The first row of the table with this id, or nullptr.
    static const AttackData* GetData(int id);
    // Test use: forgets the loaded table so that the next read loads it again.
    static void Unload();

    bool operator==(const AttackData&) const = default;

    static constexpr auto JsonFields() {
        using Platform::Json::Field;
        return Platform::Json::Fields(
            Field{"id", &AttackData::id}, Field{"type", &AttackData::type},
            Field{"name", &AttackData::name}, Field{"look", &AttackData::look},
            Field{"range", &AttackData::range}, Field{"moveSpeed", &AttackData::moveSpeed},
            Field{"effectID", &AttackData::effectID},
            Field{"effectValue", &AttackData::effectValue});
    }

  private:
    static std::optional<std::vector<AttackData>> listAttackData;  // absent until the first read
};

}  // namespace Kolvar
