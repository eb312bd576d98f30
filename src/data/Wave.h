#pragma once
// Wave: the spawn entries of one wave of a level, in the order the editor collected them.

#include <vector>

#include "data/Object.h"
#include "platform/json/JsonFields.h"

namespace WorldEditor {

class Wave {
  public:
    std::vector<Object> listObj;  // the wave's spawn entries; a new wave has none

    bool operator==(const Wave&) const = default;

    static constexpr auto JsonFields() {
        return Platform::Json::Fields(Platform::Json::Field{"listObj", &Wave::listObj});
    }
};

}  // namespace WorldEditor
