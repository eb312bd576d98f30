#include "battle/ScanIndex.h"

#include <algorithm>
#include <cmath>

#include "battle/Unit.h"
#include "util/Ez.h"

namespace Kolvar {

namespace {
// Field units per band: about a unit's reach in y, so that a scan reads two or three bands.
constexpr double kBandHeight = 32;
// At most this many bands, however far apart the units stand.
constexpr double kMaxBands = 256;
// The widening of a box: more than the relative rounding of one float subtraction, square or
// square root, and an absolute part for reaches of 0.
constexpr double kRelativeSlack = 1e-5;
constexpr double kAbsoluteSlack = 1e-3;
}  // namespace

const ScanIndex* ScanIndex::For(const std::vector<Unit*>& list, int64_t frame) {
    if (list.size() < kMinUnits) return nullptr;
    if (!built_ || list_ != &list || frame_ != frame || size_ != list.size()) Build(list);
    list_ = &list;
    frame_ = frame;
    return this;
}

ScanIndex::Box ScanIndex::Around(float x, float y, float rx, float ry) {
    const double wx = static_cast<double>(rx) * (1 + kRelativeSlack) + kAbsoluteSlack;
    const double wy = static_cast<double>(ry) * (1 + kRelativeSlack) + kAbsoluteSlack;
    return {x - wx, x + wx, y - wy, y + wy};
}

int ScanIndex::BandOf(double y) const {
    // Any band function that does not fall as y grows serves, as long as building and querying
    // share it; the clamped product cuts down to the band's number.
    const double last = static_cast<double>(bandStart_.size() - 2);
    return static_cast<int>(std::clamp((y - minY_) * perBand_, 0.0, last));
}

void ScanIndex::Removed(const std::vector<int>& newIndex, size_t newSize) {
    if (!built_) return;
    const auto kept = [&](Entry& e) {
        const int now = newIndex[static_cast<size_t>(e.index)];
        e.index = now;
        return now >= 0;
    };
    size_t write = 0;
    for (Entry e : always_)
        if (kept(e)) always_[write++] = e;
    always_.resize(write);
    // Each band keeps its order; its start moves down by what left before it.
    write = 0;
    const size_t bands = bandStart_.size() - 1;
    for (size_t b = 0; b < bands; ++b) {
        const size_t begin = bandStart_[b], end = bandStart_[b + 1];
        bandStart_[b] = static_cast<uint32_t>(write);
        for (size_t i = begin; i < end; ++i) {
            Entry e = entries_[i];
            if (kept(e)) entries_[write++] = e;
        }
    }
    bandStart_[bands] = static_cast<uint32_t>(write);
    entries_.resize(write);
    size_ = newSize;
}

void ScanIndex::Build(const std::vector<Unit*>& list) {
    built_ = true;
    size_ = list.size();
    // Room for the whole list and every band at once, so that later frames only reuse it.
    entries_.reserve(list.capacity());
    always_.reserve(list.capacity());
    placed_.reserve(list.capacity());
    bandStart_.reserve(static_cast<size_t>(kMaxBands) + 2);
    always_.clear();
    placed_.clear();

    // One read of every position: the finite ones of units, and the extent of their y.
    double minY = 0, maxY = 0;
    for (size_t i = 0; i < size_; ++i) {
        const Unit* unit = list[i];
        const Platform::Vec3 at = Ez::GetLpos(unit);
        if (unit->core || !std::isfinite(at.x) || !std::isfinite(at.y)) {
            always_.push_back({at.x, at.y, static_cast<int>(i)});
            continue;
        }
        const double y = at.y;
        minY = placed_.empty() ? y : std::min(minY, y);
        maxY = placed_.empty() ? y : std::max(maxY, y);
        placed_.push_back({at.x, at.y, static_cast<int>(i), 0});
    }
    minY_ = minY;
    bandHeight_ = std::max(kBandHeight, (maxY - minY) / kMaxBands);
    perBand_ = 1 / bandHeight_;
    const size_t bands = static_cast<size_t>((maxY - minY) * perBand_) + 1;
    bandStart_.assign(bands + 1, 0);

    // Counting sort into bands, then each band by x.
    for (Placed& p : placed_) {
        p.band = BandOf(p.y);
        ++bandStart_[static_cast<size_t>(p.band) + 1];
    }
    for (size_t b = 1; b <= bands; ++b)
        bandStart_[b] += bandStart_[b - 1];
    entries_.resize(placed_.size());
    // While placing, each band's start moves on as its next free slot.
    std::vector<uint32_t>& next = bandStart_;
    for (const Placed& p : placed_)
        entries_[next[static_cast<size_t>(p.band)]++] = {p.x, p.y, p.index};
    // The placing moved every start to the next band's; shift them back.
    for (size_t b = bands; b > 0; --b)
        bandStart_[b] = bandStart_[b - 1];
    bandStart_[0] = 0;
    for (size_t b = 0; b < bands; ++b)
        std::sort(entries_.begin() + bandStart_[b], entries_.begin() + bandStart_[b + 1],
                  [](const Entry& a, const Entry& c) { return a.x < c.x; });
}

}  // namespace Kolvar
