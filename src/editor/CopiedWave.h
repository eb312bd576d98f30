#pragma once
// CopiedWave: the editor's clipboard, a reference to the wave last copied. A paste copies that
// wave's entries as they are at paste time. The reference is kept as the wave's place in the
// level list and follows the wave while waves and levels are added and removed around it (a
// plain pointer into the lists would dangle when they grow or shrink). When the copied wave
// itself is removed, the clipboard keeps the entries it held then, so pasting a deleted wave
// still gives its entries.

#include <optional>
#include <vector>

#include "data/Level.h"
#include "data/Wave.h"

namespace WorldEditor {

class CopiedWave {
  public:
    // Refers to wave `wave` of level `level` from now on.
    void Set(int level, int wave);
    // True when nothing has been copied.
    bool Empty() const { return level_ < 0 && !kept_; }
    // The copied wave: the one referred to in levels, or the kept entries of a removed one;
    // nullptr when nothing has been copied.
    const Wave* Get(const std::vector<Level>& levels) const;

    // --- Keeping the reference while the lists change (call before the change) ---
    // Wave `wave` of level `level` is about to be removed.
    void WaveRemoving(const std::vector<Level>& levels, int level, int wave);
    // A level is about to be inserted at index `level`.
    void LevelInserting(int level);
    // Level `level` is about to be removed.
    void LevelRemoving(const std::vector<Level>& levels, int level);

  private:
    int level_ = -1;  // the copied wave's place while it is in the lists; -1 otherwise
    int wave_ = -1;
    std::optional<Wave> kept_;  // the entries of a copied wave that was removed
};

}  // namespace WorldEditor
