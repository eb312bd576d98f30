/*
 * Finds the health bar for a unit through a linear-probing hash table, and the first free bar
 * through a two-level bit set. Take tries the unit's entry, then the free set, and adds a copy
 * when both fail. A slot found either way is checked against the live pool, and a mismatch makes
 * Read rebuild everything. Between calls, ActiveSelfChanged updates both structures as bars switch
 * on and off, finding the slot by the object's watch tag.
 */
#include "battle/PoolIndex.h"

#include <bit>

#include "battle/HPBar.h"

namespace Kolvar {

// ---- Free members -----------------------------------------------------------------------------

void FreeSlots::Clear() {
    words_.clear();
    summary_.clear();
    count_ = 0;
}

void FreeSlots::Append(bool free) {
    // A word covers 64 members and a summary word 64 words, so member 4096 opens word 64 and, with
    // it, summary word 1. Both must exist before Set writes to them.
    if (count_ % 64 == 0) {
        if (words_.size() % 64 == 0) summary_.push_back(0);
        words_.push_back(0);
    }
    ++count_;
    Set(count_ - 1, free);
}

void FreeSlots::Set(size_t slot, bool free) {
    const size_t w = slot / 64;
    const uint64_t bit = uint64_t{1} << (slot % 64);
    words_[w] = free ? words_[w] | bit : words_[w] & ~bit;
    const uint64_t wordBit = uint64_t{1} << (w % 64);
    uint64_t& summary = summary_[w / 64];
    // The summary bit clears only when the whole word is zero, because First takes a set bit to
    // mean a nonzero word.
    summary = words_[w] ? summary | wordBit : summary & ~wordBit;
}

size_t FreeSlots::First() const {
    for (size_t s = 0; s < summary_.size(); ++s) {
        if (!summary_[s]) continue;
        // If member 4165 is the first free one, summary word 1 has lowest bit 1, so w is 65; bit 5
        // there gives 65 * 64 + 5.
        const size_t w = s * 64 + static_cast<size_t>(std::countr_zero(summary_[s]));
        return w * 64 + static_cast<size_t>(std::countr_zero(words_[w]));
    }
    return npos;
}

// ---- Members by unit --------------------------------------------------------------------------

void SlotsByUnit::Reset(size_t members) {
    // The power of two lets Home and the probes wrap with a mask, and the spare places leave an
    // empty one to end a failed probe. Three members get 8 places.
    table_.assign(std::bit_ceil(2 * members + 2), Entry{});
    used_ = 0;
}

size_t SlotsByUnit::Home(const Unit* unit) const {
    // Fibonacci hashing of the address: its low bits are alignment, its high bits mix well.
    const auto a = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(unit));
    return static_cast<size_t>((a * 0x9E3779B97F4A7C15ull) >> 32) & (table_.size() - 1);
}

size_t SlotsByUnit::Find(const Unit* unit) const {
    if (table_.empty()) return npos;
    for (size_t i = Home(unit);; i = (i + 1) & (table_.size() - 1)) {
        if (table_[i].unit == unit) return table_[i].slot;
        if (!table_[i].unit) return npos;
    }
}

void SlotsByUnit::Put(const Unit* unit, size_t slot) {
    if (table_.size() < 2 * (used_ + 1) + 2) {
        // Twice the room, the entries placed again: only when the pool has grown.
        std::vector<Entry> old = std::move(table_);
        // The argument is worked out before Reset zeroes used_, and the nested Puts count the
        // entries again. With 3 entries this gives 32 places, so they cannot trigger another
        // growth.
        Reset(2 * (used_ + 1));
        for (const Entry& e : old)
            if (e.unit) Put(e.unit, e.slot);
    }
    size_t i = Home(unit);
    while (table_[i].unit && table_[i].unit != unit)
        i = (i + 1) & (table_.size() - 1);
    if (!table_[i].unit) ++used_;
    table_[i] = {unit, slot};
}

void SlotsByUnit::Erase(const Unit* unit) {
    if (table_.empty()) return;
    const size_t mask = table_.size() - 1;
    size_t i = Home(unit);
    for (; table_[i].unit != unit; i = (i + 1) & mask)
        if (!table_[i].unit) return;
    // Backward shift: each entry after the hole whose home is not between the hole and it
    // moves up into the hole, which moves on to where it was.
    for (size_t j = (i + 1) & mask; table_[j].unit; j = (j + 1) & mask) {
        const size_t home = Home(table_[j].unit);
        // The test allows for wrap-around. In 8 places with the hole at 6 and an entry at 1, home
        // 7 stays, but home 5 moves, since its probe would stop at the empty place 6.
        const bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (between) continue;
        table_[i] = table_[j];
        i = j;
    }
    table_[i] = Entry{};
    --used_;
}

// ---- The health bar pool ----------------------------------------------------------------------

void HPBarIndex::Watch(HPBar* bar, size_t slot) {
    bar->gameObject()->SetActiveWatch(this, slot);
}

void HPBarIndex::Read(std::vector<HPBar*>& list) {
    free_.Clear();
    byUnit_.Reset(list.size());
    shows_.assign(list.size(), nullptr);
    members_ = list;
    for (size_t i = 0; i < list.size(); ++i) {
        HPBar* bar = list[i];
        Watch(bar, i);
        const bool active = bar->gameObject()->activeSelf();
        free_.Append(!active);
        // The first active bar showing a unit is the one the walk finds.
        if (active && bar->target && byUnit_.Find(bar->target) == SlotsByUnit::npos) {
            byUnit_.Put(bar->target, i);
            shows_[i] = bar->target;
        }
    }
}

bool HPBarIndex::Knows(const std::vector<HPBar*>& list) const {
    // Only sizes are compared; a member replaced at equal size is caught when Take checks the slot
    // it picked.
    return members_.size() == list.size();
}

HPBar* HPBarIndex::Take(std::vector<HPBar*>& list, Unit* unit) {
    EzPool::PoolParent(list);  // throws for an empty pool
    if (!Knows(list)) Read(list);
    const auto showing = [&](size_t s) {
        return list[s] == members_[s] && list[s]->gameObject()->activeSelf() &&
               list[s]->target == unit;
    };
    const auto free = [&](size_t s) {
        return list[s] == members_[s] && !list[s]->gameObject()->activeSelf();
    };
    size_t slot = byUnit_.Find(unit);
    if (slot != SlotsByUnit::npos && !showing(slot)) {
        Read(list);
        slot = byUnit_.Find(unit);
    }
    if (slot == SlotsByUnit::npos) {
        slot = free_.First();
        if (slot != FreeSlots::npos && !free(slot)) {
            // The fresh read may also turn up a bar already showing the unit, which goes before a
            // free one.
            Read(list);
            slot = byUnit_.Find(unit);
            if (slot == SlotsByUnit::npos) slot = free_.First();
        }
    }
    if (slot == FreeSlots::npos) {
        HPBar* created = EzPool::NewMember(list, list[0]);
        slot = list.size() - 1;
        // The copy is recorded in each per-slot list, so the sizes still match and the next Take
        // needs no new read.
        members_.push_back(created);
        shows_.push_back(nullptr);
        Watch(created, slot);
        free_.Append(true);
    }
    // Marked as showing unit now; the bar stays inactive until the caller shows it.
    if (shows_[slot] != unit) {
        shows_[slot] = unit;
        byUnit_.Put(unit, slot);
    }
    return list[slot];
}

void HPBarIndex::ActiveSelfChanged(Platform::GameObject& object, bool active) {
    const size_t slot = object.watchTag();
    if (slot >= free_.size()) return;
    free_.Set(slot, !active);
    // Switching on keeps the unit Take recorded for the slot; switching off goes on to forget it.
    if (active || !shows_[slot]) return;
    if (byUnit_.Find(shows_[slot]) == slot) byUnit_.Erase(shows_[slot]);
    shows_[slot] = nullptr;
}

}  // namespace Kolvar
