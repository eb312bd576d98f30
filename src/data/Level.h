#pragma once
// Level: one level of the level file, its enemy health figure and its waves in play order.

#include <vector>

#include "data/Wave.h"
#include "platform/json/JsonFields.h"

namespace WorldEditor {

class Level {
  public:
    int enemyHP = 10000;                 // the enemy health figure the editor shows and edits
    std::vector<Wave> listWave{Wave{}};  // the waves in play order; a new level has one empty wave

    bool operator==(const Level&) const = default;

    static constexpr auto JsonFields() {
        using Platform::Json::Field;
        return Platform::Json::Fields(Field{"enemyHP", &Level::enemyHP},
                                      Field{"listWave", &Level::listWave});
    }
};

}  // namespace WorldEditor
