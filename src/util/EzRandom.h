#pragma once
// Ez's weighted random draws, on the engine's generator.

#include <span>
#include <vector>

namespace Kolvar {

class EzRandom {
  public:
    // One index drawn with a chance proportional to its weight; a weight of 0 is never drawn.
    // Where the walk would pass the end (a draw equal to the total, trailing zero weights, all
    // weights 0) it gives the last index whose weight is above 0, or 0 when there is none.
    // Throws std::invalid_argument for an empty list.
    static int GetRandomWithUnlimitedChance(std::span<const float> list);
    // At least count indices in random order: every index as often as the whole part of its
    // weight (even beyond count), then single weighted draws from the leftover fractions until
    // there are count. The list is changed in place and keeps the leftover weights, a drawn
    // one set to 0. Throws std::invalid_argument, with the list unchanged, for an infinite
    // weight or whole parts of more than MAX_GUARANTEED_PICKS in all.
    static std::vector<int> GetRandomListFair(std::vector<float>& list, int count);

    // The most guaranteed picks of a fair list: 2^24, up to which a float counts every whole
    // number exactly.
    static constexpr int MAX_GUARANTEED_PICKS = 1 << 24;
};

}  // namespace Kolvar
