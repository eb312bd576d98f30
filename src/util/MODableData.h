#pragma once
// MODableData: one keyed modifier of a MODableValue.

#include <string>

namespace Kolvar {

struct MODableData {
    std::string key;     // one modifier per key
    float value = 0;     // above 0: a bonus fraction added (0.25 is +25 %); else a factor |value|
    float timer = 0;     // scaled seconds active since last set
    float duration = 0;  // scaled seconds it lasts; negative: never expires
};

}  // namespace Kolvar
