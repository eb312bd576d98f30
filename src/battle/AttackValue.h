#pragma once
// AttackValue: the damage package of one attack release. Its damage is worked out when the
// attack lands, once for every unit it hits, by the attacker's CalDamage.

#include <functional>

namespace Kolvar {

class Unit;

// Works out the damage of one hit (bound to the attacker).
using CalDamage = std::function<int()>;

struct AttackValue {
    CalDamage damage;        // the attacker's damage roll, called once per unit hit
    int value = 0;           // target limit: most units hit by a melee or toss, hits before a
                             // shot ends; 0 or less means no limit
    int rageGain = 0;        // carried along; nothing reads it
    Unit* target = nullptr;  // the attacker's chosen target; a toss flies to its position
    int uid = -1;            // life number of the releasing unit, for the battle's trace
};

}  // namespace Kolvar
