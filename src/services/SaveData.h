#pragma once
// SaveData: the one persistent player record. This first form holds the player's level, which
// the battle plays; the save file (loading, saving, the other fields) completes it.

namespace Kolvar {

class SaveData {
public:
    // The record of this process.
    static SaveData& Instance() {
        static SaveData record;
        return record;
    }

    int lv = 0;  // the player's level as a 0-based position in the level list
};

}  // namespace Kolvar
