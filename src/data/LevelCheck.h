#pragma once
// LevelCheck: what a level holds that the battle would place wrongly, said the same way by the
// battle (which refuses the level), the editor (which shows it) and `kolvar level check`.

#include <string>
#include <vector>

#include "data/Level.h"

namespace Kolvar {

class LevelCheck {
  public:
    LevelCheck() = delete;
    // The entry type the battle places: a unit (the palette's TYPE_UNIT).
    static constexpr int kTypeUnit = 1;

    // Why the battle cannot place an entry: a unit whose id is not one of the roster's kinds
    // (the battle would field another kind in its place); "" when it can.
    static std::string UnknownUnit(const WorldEditor::Object& entry,
                                   const std::vector<int>& roster);
    // The first unit entry of the level whose id the roster lacks, as one line naming the level
    // (levelIndex counted from 0), wave, entry and id; "" when every unit entry is known.
    static std::string FirstUnknownUnit(const WorldEditor::Level& level, int levelIndex,
                                        const std::vector<int>& roster);
    // The battle releases a spawn entry once its clock has passed the entry's time.
    static bool IsDue(float clock, float timeAppear) { return clock > timeAppear; }
    // The earliest battle clock at which each wave of the level is loaded, in a battle that
    // starts on wave `first` (0 in the campaign; the editor's wave in a test) with its clock at
    // 0. The clock is never reset: a later wave loads once every entry of the waves before it is
    // due, and the enemy side is down to its core, which can only make it later. Waves before
    // `first` get 0.
    static std::vector<float> WaveStarts(const WorldEditor::Level& level, int first = 0);
    // The entry's earliest release time when its wave starts at `start`: an entry whose time
    // lies before the start is released at once as its wave loads.
    static float ReleaseTime(float timeAppear, float start) {
        return IsDue(start, timeAppear) ? start : timeAppear;
    }
    // "level L, wave W, entry E", counted from 1.
    static std::string Where(size_t levelIndex, size_t wave, size_t entry);
};

}  // namespace Kolvar
