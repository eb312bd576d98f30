/*
 * Resolves the copied place to a wave only when asked, and adjusts its indices ahead of each list
 * change.
 */
#include "editor/CopiedWave.h"

namespace WorldEditor {

void CopiedWave::Set(int level, int wave) {
    level_ = level;
    wave_ = wave;
    // Get prefers kept entries, so an older copy would hide the new one.
    kept_.reset();
}

const Wave* CopiedWave::Get(const std::vector<Level>& levels) const {
    if (kept_) return &*kept_;
    if (level_ < 0 || level_ >= static_cast<int>(levels.size())) return nullptr;
    const std::vector<Wave>& waves = levels[level_].listWave;
    if (wave_ < 0 || wave_ >= static_cast<int>(waves.size())) return nullptr;
    return &waves[wave_];
}

void CopiedWave::WaveRemoving(const std::vector<Level>& levels, int level, int wave) {
    if (level_ != level) return;
    if (wave_ == wave) {
        // The entries must be copied before the place is cleared, because Get looks them up
        // through it.
        const Wave* removed = Get(levels);
        kept_ = removed ? *removed : Wave{};
        level_ = wave_ = -1;
    } else if (wave_ > wave) {
        --wave_;
    }
}

void CopiedWave::LevelInserting(int level) {
    // An insertion at the copied level's own index moves it too: 2 becomes 3.
    if (level_ >= level) ++level_;
}

void CopiedWave::LevelRemoving(const std::vector<Level>& levels, int level) {
    if (level_ < 0) return;
    if (level_ == level) {
        const Wave* removed = Get(levels);
        kept_ = removed ? *removed : Wave{};
        level_ = wave_ = -1;
    } else if (level_ > level) {
        --level_;
    }
}

}  // namespace WorldEditor
