#include "util/EzRandom.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/engine/Random.h"
#include "util/NumberFormat.h"

namespace Kolvar {

namespace {

// The last index whose weight is above 0, or 0 when none is.
int LastWeighted(std::span<const float> list) {
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] > 0) return static_cast<int>(i);
    return 0;
}

// Guaranteed picks of the weights in list: the whole part of each; throws before anything
// changes when a weight is infinite or they come to more than MAX_GUARANTEED_PICKS.
int64_t GuaranteedPicks(std::span<const float> list) {
    constexpr int64_t limit = EzRandom::MAX_GUARANTEED_PICKS;
    int64_t total = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const float weight = list[i];
        if (!(weight >= 1)) continue;                              // below 1, or NaN
        const bool tooLarge = weight > static_cast<float>(limit);  // infinity too
        if (!tooLarge) total += static_cast<int64_t>(weight);
        if (tooLarge || total > limit)
            throw std::invalid_argument("a fair list guarantees at most " + std::to_string(limit) +
                                        " picks; weight " + std::to_string(i) + " is " +
                                        NumberFormat::FloatGeneral(weight));
    }
    return total;
}

// The lowest set bit of i: the span of a Fenwick tree entry.
size_t LowBit(size_t i) {
    return i & (~i + 1);
}

// The picks in random order: each step takes a uniformly random one of the picks left (the
// k-th in list order) and removes it. A Fenwick tree counts the picks left, so the k-th is found
// in log n steps rather than by closing the gap in the list each time.
std::vector<int> Shuffled(const std::vector<int>& picks) {
    const size_t n = picks.size();
    std::vector<int> left(n + 1, 0);  // left[i]: picks left among positions (i - lowbit(i), i]
    for (size_t i = 1; i <= n; ++i) {
        ++left[i];
        if (const size_t up = i + LowBit(i); up <= n) left[up] += left[i];
    }
    size_t top = 1;
    while (top * 2 <= n)
        top *= 2;
    std::vector<int> result;
    result.reserve(n);
    for (size_t remaining = n; remaining > 0; --remaining) {
        int k = Platform::Random::Range(0, static_cast<int>(remaining));
        size_t pos = 0;  // ends before the pick of rank k
        for (size_t step = top; step > 0; step /= 2) {
            if (pos + step <= n && left[pos + step] <= k) {
                pos += step;
                k -= left[pos];
            }
        }
        result.push_back(picks[pos]);
        for (size_t i = pos + 1; i <= n; i += LowBit(i))
            --left[i];
    }
    return result;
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
    // 1. The whole part of every weight is guaranteed. Taken at once: subtracting 1 at a time
    // stops changing a float beyond 2^24 (16777220 - 1 is 16777220 again).
    std::vector<int> picks;
    picks.reserve(static_cast<size_t>(GuaranteedPicks(list)));
    for (size_t i = 0; i < list.size(); ++i) {
        if (!(list[i] >= 1)) continue;
        const float whole = std::floor(list[i]);
        picks.insert(picks.end(), static_cast<size_t>(whole), static_cast<int>(i));
        list[i] -= whole;
    }
    // 2. Weighted draws from the leftovers fill up to count.
    while (static_cast<int64_t>(picks.size()) < count) {
        const int j = GetRandomWithUnlimitedChance(list);
        list[j] -= 1;
        if (list[j] < 0) list[j] = 0;
        picks.push_back(j);
    }
    // 3. Shuffled by taking a random remaining pick each time.
    return Shuffled(picks);
}

}  // namespace Kolvar
