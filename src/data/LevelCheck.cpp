/*
 * Finds unit entries whose id the roster lacks and words them as one-line messages, an empty
 * string meaning no problem, and works out the earliest clock at which each wave can load.
 */
#include "data/LevelCheck.h"

#include <algorithm>

namespace Kolvar {

std::string LevelCheck::UnknownUnit(const WorldEditor::Object& entry,
                                    const std::vector<int>& roster) {
    // Entries of other types pass whatever their id, since only units are looked up in the roster.
    if (entry.type != kTypeUnit) return "";
    if (std::find(roster.begin(), roster.end(), entry.id) != roster.end()) return "";
    std::string kinds;
    for (const int id : roster)
        kinds += (kinds.empty() ? "" : ", ") + std::to_string(id);
    // With an empty roster every unit entry ends here, and the text says "no kinds".
    return "unit id " + std::to_string(entry.id) + " is not in the roster (" +
           (kinds.empty() ? "no kinds" : kinds) + ")";
}

std::string LevelCheck::FirstUnknownUnit(const WorldEditor::Level& level, int levelIndex,
                                         const std::vector<int>& roster) {
    for (size_t w = 0; w < level.listWave.size(); ++w) {
        const auto& entries = level.listWave[w].listObj;
        for (size_t e = 0; e < entries.size(); ++e) {
            const std::string why = UnknownUnit(entries[e], roster);
            if (!why.empty()) return Where(static_cast<size_t>(levelIndex), w, e) + ": " + why;
        }
    }
    return "";
}

std::string LevelCheck::Where(size_t levelIndex, size_t wave, size_t entry) {
    return "level " + std::to_string(levelIndex + 1) + ", wave " + std::to_string(wave + 1) +
           ", entry " + std::to_string(entry + 1);
}

std::vector<float> LevelCheck::WaveStarts(const WorldEditor::Level& level, int first) {
    std::vector<float> starts(level.listWave.size(), 0.0f);
    float clock = 0;
    // A negative first is raised to 0 before the cast, which would otherwise turn it into a huge
    // index; a first past the end leaves all starts at 0.
    for (size_t w = static_cast<size_t>(std::max(first, 0)); w < level.listWave.size(); ++w) {
        starts[w] = clock;
        // Every entry of this wave is out once the clock has passed its latest time.
        for (const WorldEditor::Object& entry : level.listWave[w].listObj)
            if (!IsDue(clock, entry.timeAppear)) clock = entry.timeAppear;
    }
    return starts;
}

}  // namespace Kolvar
