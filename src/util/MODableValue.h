#pragma once
// MODableValue: a value raised and lowered by keyed, optionally timed modifiers: additive
// bonuses and multiplying factors. Its owner sets or clears modifiers with SetValue, reads
// the combined value with GetValue and calls RunTimer once per frame. Time passes for the
// modifiers only in RunTimer, in scaled frame time. A plain object, not saved.

#include <string_view>
#include <vector>

#include "util/MODableData.h"

namespace Kolvar {

class MODableValue {
  public:
    // Sets, renews or clears the modifier with key k: an existing key given 0 is removed; an
    // existing key given another value takes it with duration d and restarts its time in its
    // place; a new key (even with 0) is appended.
    void SetValue(std::string_view k, float v, float d);
    // The base value (1) times the factors times 1 plus the bonuses:
    // factor x ((1 + bonuses) x base), in single precision.
    float GetValue() const;
    // Ages the timed modifiers by one scaled frame and removes those past their duration;
    // true when one expired.
    bool RunTimer();

    // The active modifiers in the order they were added.
    const std::vector<MODableData>& ListAffected() const { return listAffected; }

  private:
    float value = 1;                   // the base value; nothing changes it
    [[maybe_unused]] float timer = 0;  // kept with the record; nothing reads it
    std::vector<MODableData> listAffected;
};

}  // namespace Kolvar
