#include "battle/ScanIndex.h"

#include <algorithm>
#include <cmath>

#include "battle/Unit.h"
#include "util/Ez.h"

namespace Kolvar {

namespace {
// The cells are coarse: a query skips every cell whose lowest index cannot beat its best so far
// and leaves a cell at the first entry that cannot, so a cell of many units costs little more
// than one of a few, and each cell it covers costs one look. The spotting box (hundreds of field
// units either way) covers a few dozen cells; an attack's box one to four.
// Field units per band.
constexpr double kBandHeight = 128;
// At most this many bands, however far apart the units stand.
constexpr double kMaxBands = 256;
// Field units per column at least.
constexpr double kColumnWidth = 64;
// Cells of the grid per unit at most (and at least kMinCells in all), so that clearing and
// counting the cells stays a small part of a build.
constexpr size_t kCellsPerUnit = 1;
constexpr size_t kMinCells = 256;
}  // namespace

void ScanIndex::Removed(const std::vector<int>& newIndex, size_t newSize) {
    if (flat_) built_ = false;  // the rows of a short list are read again when next needed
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
    write = 0;
    for (size_t i = 0; i < byList_.size(); ++i)
        if (newIndex[i] >= 0) byList_[write++] = byList_[i];
    byList_.resize(write);
    // Each cell keeps its order; its start moves down by what left before it.
    write = 0;
    const size_t cells = cellStart_.size() - 1;
    for (size_t c = 0; c < cells; ++c) {
        const size_t begin = cellStart_[c], end = cellStart_[c + 1];
        cellStart_[c] = static_cast<uint32_t>(write);
        for (size_t i = begin; i < end; ++i) {
            Entry e = entries_[i];
            if (kept(e)) entries_[write++] = e;
        }
    }
    cellStart_[cells] = static_cast<uint32_t>(write);
    entries_.resize(write);
    FindLowest();
    size_ = newSize;
}

void ScanIndex::BuildFlat(const std::vector<Unit*>& list) {
    built_ = true;
    flat_ = true;
    size_ = list.size();
    // Whole blocks of lanes, and room for the list's capacity, so that later frames reuse it.
    const size_t room = (list.capacity() + kLanes - 1) / kLanes * kLanes;
    flatX_.reserve(room);
    flatY_.reserve(room);
    const size_t rows = (size_ + kLanes - 1) / kLanes * kLanes;
    flatX_.assign(rows, 0.0f);
    flatY_.assign(rows, 0.0f);
    constexpr size_t kAhead = 8, kObjectAhead = 4;
    for (size_t i = 0; i < size_; ++i) {
        if (i + kAhead < size_) __builtin_prefetch(list[i + kAhead]);
        if (i + kObjectAhead < size_) __builtin_prefetch(list[i + kObjectAhead]->gameObject());
        const Platform::Vec3 at = Ez::GetLpos(list[i]);
        flatX_[i] = at.x;
        flatY_[i] = at.y;
    }
    rows_ = {flatX_.data(), flatY_.data()};
}

void ScanIndex::Build(const std::vector<Unit*>& list) {
    built_ = true;
    flat_ = false;
    size_ = list.size();
    // Room for the whole list and every cell at once, so that later frames only reuse it.
    const size_t cellBudget = std::max(kMinCells, kCellsPerUnit * list.capacity());
    entries_.reserve(list.capacity());
    always_.reserve(list.capacity());
    placed_.reserve(list.capacity());
    byList_.reserve(list.capacity());
    cellStart_.reserve(2 * (cellBudget + static_cast<size_t>(kMaxBands) + 2));
    cellLowest_.reserve(cellStart_.capacity());
    blockLowest_.reserve(cellStart_.capacity());
    always_.clear();
    placed_.clear();
    byList_.resize(size_);

    // One read of every position: the finite ones of units, and the extent of their x and y.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    // Each read goes through the unit to its object, both anywhere on the heap: those a few
    // ahead are asked for meanwhile.
    constexpr size_t kAhead = 8, kObjectAhead = 4;
    for (size_t i = 0; i < size_; ++i) {
        if (i + kAhead < size_) __builtin_prefetch(list[i + kAhead]);
        if (i + kObjectAhead < size_) __builtin_prefetch(list[i + kObjectAhead]->gameObject());
        const Unit* unit = list[i];
        const Platform::Vec3 at = Ez::GetLpos(unit);
        byList_[i] = {at.x, at.y};
        if (unit->core || !std::isfinite(at.x) || !std::isfinite(at.y)) {
            always_.push_back({at.x, at.y, static_cast<int>(i)});
            continue;
        }
        const double x = at.x, y = at.y;
        const bool first = placed_.empty();
        minX = first ? x : std::min(minX, x);
        maxX = first ? x : std::max(maxX, x);
        minY = first ? y : std::min(minY, y);
        maxY = first ? y : std::max(maxY, y);
        placed_.push_back({at.x, at.y, static_cast<int>(i), 0});
    }
    Shape(minX, maxX, minY, maxY, std::max(kMinCells, kCellsPerUnit * size_));

    // Counting sort into cells, keeping list order within each: each cell's count, then the end
    // of each cell, then the units placed from the last back, each cell's end moving down to
    // its start as it fills.
    const size_t cells = bands_ * columns_;
    cellStart_.assign(cells + 1, 0);
    for (Placed& p : placed_) {
        p.cell = BandOf(p.y) * static_cast<int>(columns_) + ColumnOf(p.x);
        ++cellStart_[static_cast<size_t>(p.cell)];
    }
    for (size_t c = 1; c <= cells; ++c)
        cellStart_[c] += cellStart_[c - 1];
    entries_.resize(placed_.size());
    for (size_t i = placed_.size(); i > 0; --i) {
        const Placed& p = placed_[i - 1];
        entries_[--cellStart_[static_cast<size_t>(p.cell)]] = {p.x, p.y, p.index};
    }
    FindLowest();
}

void ScanIndex::FindLowest() {
    const size_t cells = cellStart_.size() - 1;
    cellLowest_.resize(cells);
    for (size_t c = 0; c < cells; ++c)
        cellLowest_[c] =
            cellStart_[c] == cellStart_[c + 1] ? kEmpty : entries_[cellStart_[c]].index;
    blocks_ = (columns_ + kBlock - 1) / kBlock;
    blockLowest_.assign(bands_ * blocks_, kEmpty);
    for (size_t band = 0; band < bands_; ++band)
        for (size_t column = 0; column < columns_; ++column) {
            int& lowest = blockLowest_[band * blocks_ + column / kBlock];
            lowest = std::min(lowest, cellLowest_[band * columns_ + column]);
        }
}

void ScanIndex::Shape(double minX, double maxX, double minY, double maxY, size_t cellBudget) {
    minY_ = minY;
    perBand_ = 1 / std::max(kBandHeight, (maxY - minY) / kMaxBands);
    bands_ = static_cast<size_t>((maxY - minY) * perBand_) + 1;
    const double maxColumns = std::max<double>(1, static_cast<double>(cellBudget / bands_));
    minX_ = minX;
    perColumn_ = 1 / std::max(kColumnWidth, (maxX - minX) / maxColumns);
    columns_ = static_cast<size_t>((maxX - minX) * perColumn_) + 1;
    lastBand_ = static_cast<double>(bands_ - 1);
    lastColumn_ = static_cast<double>(columns_ - 1);
}

}  // namespace Kolvar
