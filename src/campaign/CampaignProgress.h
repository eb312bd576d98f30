#pragma once
// CampaignProgress: what the campaign keeps beyond the player record's fixed fields: the best
// result (stars 1 to 3, 0 for never won) per level, the "Free spawning" switch and the level of
// each unit kind the player has upgraded (UnitUpgrades). It lives in
// its own file, Campaign.json in the persistent data folder, written whole and atomically like
// the save file, and under the same tutorial gate (nothing is written before the first battle's
// tutorial is done or skipped). A missing file is a first start; an unreadable one is logged,
// kept aside and replaced by a new progress, so a damaged file never stops the game.

#include <map>
#include <string>
#include <vector>

#include "platform/json/JsonFields.h"

namespace Kolvar {

class CampaignProgress {
  public:
    std::vector<int> stars;     // by level, 0-based; levels past the end have 0
    bool freeSpawning = false;  // taps cost nothing (the battle's own rule) when on
    float battleSpeed = 1;      // the battle's speed switch: 1 or 2, kept between battles
    // Unit kind id as text -> its level; a kind not named is level 1. A file without the key
    // (written before upgrades existed) reads as no upgrades.
    std::map<std::string, int> upgrades;

    bool operator==(const CampaignProgress&) const = default;

    static constexpr auto JsonFields() {
        using Platform::Json::Field;
        return Platform::Json::Fields(Field{"stars", &CampaignProgress::stars},
                                      Field{"freeSpawning", &CampaignProgress::freeSpawning},
                                      Field{"battleSpeed", &CampaignProgress::battleSpeed},
                                      Field{"upgrades", &CampaignProgress::upgrades});
    }

    // The file's name after the persistent data folder (it begins with its own "/").
    static inline std::string path = "/Campaign.json";
    static std::string FilePath();

    // The progress of this process, loaded at first use.
    static CampaignProgress& Instance();
    // Test use: forgets the held progress, as a new process would start.
    static void ForgetInstance();

    // Reads the file; a new progress when there is none or it cannot be read (see above).
    static CampaignProgress Load();
    // Writes Instance() unless the tutorial gate stops it; throws Platform::IoError when the
    // file cannot be written (the old file stays whole).
    static void Save();
    // Writes a new progress whatever the tutorial step, and makes it the held one.
    static void Clear();

    // Stars of a level (0 when never won or out of range).
    int StarsOf(int level) const;
    // Keeps the better of the stored and the new result.
    void Record(int level, int newStars);
};

}  // namespace Kolvar
