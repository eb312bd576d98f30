#pragma once
// ScanIndex: where the units of one side list stand, so that a scan of that side visits only
// the opponents near the box it tests instead of the whole list. Every scan of the battle takes
// the opponent of lowest list index that passes a conjunction of tests on its position, and
// while a side's units scan, the opposing side neither moves nor changes its list. So a scan
// that runs its own tests on every entry the index hands it and keeps the lowest index that
// passes finds exactly the opponent the walk over the whole list finds.
//
// The entries are kept in a grid of cells (bands of y, each cut into columns of x), cell by cell
// along each band, with the position read when the index was built (what the scans' tests read,
// since the side stands still). Within a cell the entries keep list order, and each cell and
// each block of cells along a band knows its lowest index. A query looks at the cells of each
// band it covers, from the column of its box's left edge to that of its right edge, skips those
// whose lowest index cannot beat the scan's best so far and leaves a cell at its first entry that
// cannot. Cores and units at a non-finite position are handed to every query, since their tests
// do not follow from a box. The index is built from the list when a scan first needs it in a
// frame (or carried over by the battle into the next when that side has not moved since) and
// dropped whenever the battle moves that side; when units only leave the list, it keeps the rest.
// It reuses its room, so a battle frame allocates nothing once it has grown.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The build can turn the index off (KOLVAR_SCAN_INDEX=0): every scan then walks the list, which
// must play the same battles.
#ifndef KOLVAR_SCAN_INDEX
#define KOLVAR_SCAN_INDEX 1
#endif

namespace Kolvar {

class Unit;

class ScanIndex {
  public:
    // Below this many units a scan walks the list: building the index would cost more.
    static constexpr size_t kMinUnits = 64;
    // False in a build without the index.
    static constexpr bool kEnabled = KOLVAR_SCAN_INDEX != 0;

    // The box a query covers, in local field coordinates (ends included).
    struct Box {
        double x0, x1, y0, y1;
    };

    // The index over list, built now unless it is already built for this list in this frame;
    // nullptr when the list is too short to be worth it or the build has no index.
    const ScanIndex* For(const std::vector<Unit*>& list, int64_t frame) {
        if (!kEnabled || list.size() < kMinUnits) return nullptr;
        if (!built_ || flat_ || list_ != &list || frame_ != frame || size_ != list.size())
            Build(list);
        list_ = &list;
        frame_ = frame;
        return this;
    }
    // A list too short for the index is walked in list order over flat rows of its units'
    // local x and y, read once per frame the way the index reads them and kept as long as the
    // index would be; the rows have room for whole blocks of kLanes. Flat gives them, or
    // nullptr when the list is long enough for the index or the build has no index.
    static constexpr size_t kLanes = 8;
    struct Rows {
        const float* x;
        const float* y;
    };
    const Rows* Flat(const std::vector<Unit*>& list, int64_t frame) {
        if (!kEnabled || list.size() >= kMinUnits) return nullptr;
        if (!built_ || !flat_ || list_ != &list || frame_ != frame || size_ != list.size())
            BuildFlat(list);
        list_ = &list;
        frame_ = frame;
        return &rows_;
    }
    // Bit k is set when x[k] (of kLanes) is not behind ox, seen the way a scan sees it (less
    // than ox when right, more when left), and not farther than reach from it:
    // !(|ox - x[k]| > reach), in float, so a NaN passes, as in the scans' own tests.
    static unsigned Near(const float* x, float ox, bool right, bool left, float reach) {
#ifdef __SSE2__
        const __m128 o = _mm_set1_ps(ox), abs = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
        const __m128 r = _mm_castsi128_ps(_mm_set1_epi32(right ? -1 : 0));
        const __m128 l = _mm_castsi128_ps(_mm_set1_epi32(left ? -1 : 0));
        const __m128 most = _mm_set1_ps(reach);
        // The lanes out, four at a time.
        const auto out = [&](const float* at) {
            const __m128 c = _mm_loadu_ps(at);
            const __m128 gap = _mm_and_ps(abs, _mm_sub_ps(o, c));
            const __m128 behind =
                _mm_or_ps(_mm_and_ps(r, _mm_cmplt_ps(c, o)), _mm_and_ps(l, _mm_cmpgt_ps(c, o)));
            return static_cast<unsigned>(
                _mm_movemask_ps(_mm_or_ps(behind, _mm_cmpgt_ps(gap, most))));
        };
        static_assert(kLanes % 4 == 0);
        unsigned outs = 0;
        for (size_t k = 0; k < kLanes; k += 4)
            outs |= out(x + k) << k;
        return ~outs & ((1u << kLanes) - 1);
#else
        unsigned near = 0;
        for (size_t k = 0; k < kLanes; ++k) {
            const bool behind = (right && x[k] < ox) || (left && x[k] > ox);
            if (!behind && !(std::fabs(ox - x[k]) > reach)) near |= 1u << k;
        }
        return near;
#endif
    }
    // Forgets the entries: the side moved or its list changed.
    void Drop() {
        built_ = false;
    }
    // The side has neither moved nor changed its list since frame from ended: an index built in
    // it serves frame to as well.
    void Carry(int64_t from, int64_t to) {
        if (built_ && frame_ == from) frame_ = to;
    }
    // Units left the list and the others kept their order and positions: newIndex holds, for
    // each index of the list as it was, the unit's index now, or -1 for a unit that left.
    void Removed(const std::vector<int>& newIndex, size_t newSize);

    // Calls visit(index, x, y) for every list index whose unit may stand in the box (a superset
    // of the units that do), and for every core and every unit at a non-finite position, with the
    // unit's local x and y, skipping indices not below the limit visit returns. visit returns the
    // new limit: the scan's lowest passing index so far, or the list's size while none passed.
    template <class F>
    void Visit(const Box& box, F&& visit) const {
        Visit(box, visit, static_cast<int>(size_), 0);
    }
    // The same, skipping indices not below limit from the start (a scan that knows an index
    // that passes), after first handing over the list's first prefix units in list order
    // (without the box), so that a scan whose answer stands early in the list ends there.
    template <class F>
    void Visit(const Box& box, F&& visit, int limit, int prefix) const;
    // The position the index holds for list index i (below the list's size).
    struct Spot {
        float x, y;
    };
    Spot At(size_t i) const {
        return byList_[i];
    }

    // A box around (x, y) reaching rx and ry either way, widened by the rounding of the float
    // tests the scans run (more than the relative rounding of one float subtraction, square or
    // square root, and an absolute part for reaches of 0), so that it holds every position
    // those tests can pass.
    static Box Around(float x, float y, float rx, float ry) {
        constexpr double kRelativeSlack = 1e-5, kAbsoluteSlack = 1e-3;
        const double wx = static_cast<double>(rx) * (1 + kRelativeSlack) + kAbsoluteSlack;
        const double wy = static_cast<double>(ry) * (1 + kRelativeSlack) + kAbsoluteSlack;
        return {x - wx, x + wx, y - wy, y + wy};
    }

  private:
    struct Entry {
        float x, y;
        int index;
    };
    void Build(const std::vector<Unit*>& list);
    void BuildFlat(const std::vector<Unit*>& list);
    // cellLowest_ from the cells' entries.
    void FindLowest();
    // The grid over the extent of the units' positions, with at most about cellBudget cells.
    void Shape(double minX, double maxX, double minY, double maxY, size_t cellBudget);
    // The band of a finite y and the column of a finite x, clamped to those built. Any band or
    // column function that does not fall as y or x grows serves, as long as building and
    // querying share it; the clamped product cuts down to the number.
    int BandOf(double y) const {
        return static_cast<int>(std::clamp((y - minY_) * perBand_, 0.0, lastBand_));
    }
    int ColumnOf(double x) const {
        return static_cast<int>(std::clamp((x - minX_) * perColumn_, 0.0, lastColumn_));
    }

    bool built_ = false;
    bool flat_ = false;  // built as rows (Flat) rather than as the grid (For)
    const std::vector<Unit*>* list_ = nullptr;
    int64_t frame_ = -1;
    size_t size_ = 0;
    double minY_ = 0, perBand_ = 1;    // perBand_: 1 / a band's height
    double minX_ = 0, perColumn_ = 1;  // perColumn_: 1 / a column's width
    size_t bands_ = 1, columns_ = 1;
    double lastBand_ = 0, lastColumn_ = 0;  // bands_ - 1, columns_ - 1
    std::vector<Entry> entries_;            // by band, then by column
    // The entries of cell c (band b, column k: c = b * columns_ + k) are
    // [cellStart_[c], cellStart_[c + 1]).
    std::vector<uint32_t> cellStart_;
    // The lowest list index in each cell (its first entry's), or kEmpty for an empty cell.
    static constexpr int kEmpty = INT32_MAX;
    std::vector<int> cellLowest_;
    // The same for each block of kBlock cells along a band (the last one may be shorter):
    // blocks_ to a band.
    static constexpr size_t kBlock = 8;
    size_t blocks_ = 1;
    std::vector<int> blockLowest_;
    std::vector<Entry> always_;  // cores and non-finite positions, in list order
    std::vector<Spot> byList_;   // every unit's position, by list index
    // Scratch of Build: a unit at a finite position, as read once.
    struct Placed {
        float x, y;
        int index, cell;
    };
    std::vector<Placed> placed_;
    std::vector<float> flatX_, flatY_;  // the rows of Flat
    Rows rows_{nullptr, nullptr};
};

template <class F>
void ScanIndex::Visit(const Box& box, F&& visit, int limit, int prefix) const {
    prefix = std::min({prefix, limit, static_cast<int>(size_)});
    for (int i = 0; i < prefix; ++i) {
        const Spot& at = byList_[static_cast<size_t>(i)];
        limit = visit(i, at.x, at.y);
        if (limit <= i + 1) return;  // every index up to the one that passed was handed over
    }
    if (limit <= prefix) return;
    for (const Entry& e : always_) {
        if (e.index >= limit) break;
        if (e.index >= prefix) limit = visit(e.index, e.x, e.y);
    }
    if (!(box.x0 <= box.x1) || !(box.y0 <= box.y1)) return;
    const size_t first = static_cast<size_t>(BandOf(box.y0));
    const size_t last = static_cast<size_t>(BandOf(box.y1));
    const size_t left = static_cast<size_t>(ColumnOf(box.x0));
    const size_t right = static_cast<size_t>(ColumnOf(box.x1)) + 1;
    // The cells [from, to) of a band: a block or cell whose lowest index is not below the limit
    // holds nothing lower, and within a cell the walk ends at the first index not below it.
    const auto cells = [&](size_t band, size_t from, size_t to) {
        const size_t row = band * columns_;
        const int* blockLowest = blockLowest_.data() + band * blocks_;
        for (size_t block = from / kBlock; block * kBlock < to; ++block) {
            if (blockLowest[block] >= limit) continue;
            const size_t end = row + std::min(to, (block + 1) * kBlock);
            for (size_t c = row + std::max(from, block * kBlock); c < end; ++c) {
                if (cellLowest_[c] >= limit) continue;
                const Entry* e = entries_.data() + cellStart_[c];
                const Entry* last = entries_.data() + cellStart_[c + 1];
                for (; e != last && e->index < limit; ++e) {
                    const double x = e->x, y = e->y;
                    if (x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1)
                        limit = visit(e->index, e->x, e->y);
                }
            }
        }
    };
    // The order only changes how soon the limit falls: the inner bands' inner cells first
    // (wholly inside the box, so their first units are most likely to pass), then the rest.
    if (last - first >= 2 && right - left >= 3) {
        for (size_t band = first + 1; band < last; ++band)
            cells(band, left + 1, right - 1);
        for (size_t band = first + 1; band < last; ++band) {
            cells(band, left, left + 1);
            cells(band, right - 1, right);
        }
    } else {
        for (size_t band = first + 1; band < last; ++band)
            cells(band, left, right);
    }
    cells(first, left, right);
    if (last != first) cells(last, left, right);
}

}  // namespace Kolvar
