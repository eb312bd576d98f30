#pragma once
// Object: one spawn entry of a wave, a unit (or scene object) with its side, appearance time,
// idle time and place on the field.

#include <string>

#include "platform/json/JsonFields.h"

namespace WorldEditor {

class Object {
  public:
    int type = 0;          // 0 a scene object, 1 a unit (ObjectData::TYPE_OBJECT, TYPE_UNIT)
    int id = 0;            // palette picture; for a unit also its UnitData id
    float timeAppear = 0;  // battle clock time at which the unit is placed
    float timeIdle = 0;    // seconds the placed unit stays idle
    float x = 0;           // local position on the field
    float y = 0;
    bool isEnemy = false;  // true: the enemy side

    // A new entry with the same seven values; nothing is shared.
    Object Clone() const;
    // The entry's member text without braces, the keys of JsonFields() in its order (type, id,
    // timeAppear, timeIdle, x, y, isEnemy; the reader and the writer share that one list):
    // "\"type\":1,\"id\":3,...,\"isEnemy\":true". Floats in the general form (at most 7 significant
    // digits, "." always). Throws std::domain_error naming the field when a float is NaN or
    // infinite, which JSON cannot hold.
    std::string GetJson() const;

    bool operator==(const Object&) const = default;

    static constexpr auto JsonFields() {
        using Platform::Json::Field;
        return Platform::Json::Fields(Field{"type", &Object::type}, Field{"id", &Object::id},
                                      Field{"timeAppear", &Object::timeAppear},
                                      Field{"timeIdle", &Object::timeIdle}, Field{"x", &Object::x},
                                      Field{"y", &Object::y}, Field{"isEnemy", &Object::isEnemy});
    }
};

}  // namespace WorldEditor
