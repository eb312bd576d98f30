#include "util/EzRandom.h"

#include <stdexcept>

#include "platform/engine/Random.h"

namespace Kolvar {

namespace {

// The last index whose weight is above 0, or 0 when none is.
int LastWeighted(std::span<const float> list) {
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] > 0) return static_cast<int>(i);
    return 0;
}

}  // namespace

int EzRandom::GetRandomWithUnlimitedChance(std::span<const float> list) {
    if (list.empty()) throw std::invalid_argument("a weighted draw needs at least one weight");
    // 1. The total, summed in list order in single precision.
    float total = 0;
    for (float weight : list)
        total += weight;
    // 2.
    const float r = Platform::Random::Range(0.0f, total);
    // 3. The first index whose running sum exceeds the draw.
    size_t index = 0;
    float sum = list[0];
    while (r >= sum) {
        if (++index == list.size()) return LastWeighted(list);
        sum += list[index];
    }
    return static_cast<int>(index);
}

std::vector<int> EzRandom::GetRandomListFair(std::vector<float>& list, int count) {
    // 1. The whole part of every weight is guaranteed.
    std::vector<int> picks;
    for (size_t i = 0; i < list.size(); ++i) {
        while (list[i] >= 1) {
            picks.push_back(static_cast<int>(i));
            list[i] -= 1;
        }
    }
    // 2. Weighted draws from the leftovers fill up to count.
    while (static_cast<int>(picks.size()) < count) {
        const int j = GetRandomWithUnlimitedChance(list);
        list[j] -= 1;
        if (list[j] < 0) list[j] = 0;
        picks.push_back(j);
    }
    // 3. Shuffled by taking a random remaining pick each time.
    std::vector<int> result;
    result.reserve(picks.size());
    while (!picks.empty()) {
        const int k = Platform::Random::Range(0, static_cast<int>(picks.size()));
        result.push_back(picks[static_cast<size_t>(k)]);
        picks.erase(picks.begin() + k);
    }
    return result;
}

}  // namespace Kolvar
