/*
 * Keeps keyed modifiers in one vector that is searched by key, so lookups are linear and insertion
 * order holds. SetValue edits the entries, GetValue folds them afresh on each call, and RunTimer
 * ages them and drops the expired ones.
 */
#include "util/MODableValue.h"

#include <algorithm>
#include <cmath>

#include "util/Ez.h"

namespace Kolvar {

void MODableValue::SetValue(std::string_view k, float v, float d) {
    auto found = std::find_if(listAffected.begin(), listAffected.end(),
                              [k](const MODableData& m) { return m.key == k; });
    if (found != listAffected.end()) {
        if (v == 0) {
            listAffected.erase(found);
            return;
        }
        found->value = v;
        found->duration = d;
        found->timer = 0;
        return;
    }
    MODableData added;
    added.key = std::string(k);
    added.value = v;
    added.duration = d;
    listAffected.push_back(std::move(added));
}

float MODableValue::GetValue() const {
    float bonus = 1;
    float factor = 1;
    for (const MODableData& m : listAffected) {
        if (m.value > 0)
            bonus += m.value;
        else
            factor *= std::fabs(m.value);
    }
    // Modifiers 0.25, 0.5 and -0.5 give 0.5 x (1.75 x 1) = 0.875; a single entry of 0 makes the
    // result 0.
    return factor * (bonus * value);
}

bool MODableValue::RunTimer() {
    const float step = Ez::TimeMod();
    bool expired = false;
    for (MODableData& m : listAffected) {
        if (m.duration < 0) continue;
        m.timer += step;
        // Strictly greater: an entry whose timer just equals its duration stays until a later
        // call.
        expired |= m.timer > m.duration;
    }
    if (expired)
        std::erase_if(listAffected,
                      [](const MODableData& m) { return m.duration >= 0 && m.timer > m.duration; });
    return expired;
}

}  // namespace Kolvar
