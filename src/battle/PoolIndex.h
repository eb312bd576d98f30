#pragma once
// The indexes kept beside the battle's pools, so that a hit finds its health bar and a free
// damage number, and a spawn or a release a free member of its kind, without walking the pools.
// Each chooses exactly the member the walk over its pool would choose:
//   - a bar: the active bar already showing the unit, else the first inactive bar in list order
//     (handed out as it is), else a new inactive copy of element 0;
//   - a number: the first inactive one, activated, else a new copy of element 0, activated;
//   - a unit or an attack of kind id: the first inactive member of that kind (for a unit, one
//     that has also left its side list), activated, else a new copy of the first member of that
//     kind (or of element 0 when none has it), activated.
// An index watches its members' own active flags (Platform::ActiveWatch), so it sees a member go
// back to the pool whoever switches it off. When a pool's size differs from what the index
// knows (filled behind its back) or a member is not as the index thinks, it reads the pool
// again. Nothing is allocated once the pools have grown.
//
// Sections: free members, members by unit, the indexes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "util/EzPool.h"

namespace Kolvar {

class HPBar;
class Unit;

// ---- Free members -----------------------------------------------------------------------------

// Which members of a pool are free, as a two-level bit set: the first free member in list order
// is found by looking at one summary word per 4096 members and one word below it.
class FreeSlots {
  public:
    static constexpr size_t npos = SIZE_MAX;

    void Clear();
    // One more member at the end.
    void Append(bool free);
    void Set(size_t slot, bool free);
    bool IsFree(size_t slot) const { return (words_[slot / 64] >> (slot % 64)) & 1u; }
    // The first free member, or npos.
    size_t First() const;
    size_t size() const { return count_; }

  private:
    std::vector<uint64_t> words_;    // bit s % 64 of word s / 64: member s is free
    std::vector<uint64_t> summary_;  // bit w % 64 of summary w / 64: word w has a free member
    size_t count_ = 0;
};

// ---- Members by unit --------------------------------------------------------------------------

// Which member shows which unit: an open-addressed table, kept at most half full, so that a
// lookup tests one or two places.
class SlotsByUnit {
  public:
    static constexpr size_t npos = SIZE_MAX;

    // Empties the table and gives it room for members entries.
    void Reset(size_t members);
    size_t Find(const Unit* unit) const;
    void Put(const Unit* unit, size_t slot);
    void Erase(const Unit* unit);

  private:
    struct Entry {
        const Unit* unit = nullptr;
        size_t slot = 0;
    };
    size_t Home(const Unit* unit) const;
    std::vector<Entry> table_;  // a power of two long; unit nullptr: empty
    size_t used_ = 0;
};

// ---- The indexes ------------------------------------------------------------------------------

// The health bar pool's index.
class HPBarIndex : public Platform::ActiveWatch {
  public:
    // Reads the pool as it is and watches every bar.
    void Read(std::vector<HPBar*>& list);
    // The bar a hit on unit shows; the caller shows it.
    HPBar* Take(std::vector<HPBar*>& list, Unit* unit);
    void ActiveSelfChanged(Platform::GameObject& object, bool active) override;

  private:
    void Watch(HPBar* bar, size_t slot);
    bool Knows(const std::vector<HPBar*>& list) const;
    FreeSlots free_;
    SlotsByUnit byUnit_;
    std::vector<const Unit*> shows_;  // the unit each active bar was taken for
    std::vector<HPBar*> members_;     // the pool as the index knows it
};

// A pool whose members are all alike: the first free one.
template <class T>
class FreeIndex : public Platform::ActiveWatch {
  public:
    void Read(std::vector<T*>& list) {
        free_.Clear();
        members_ = list;
        for (size_t i = 0; i < list.size(); ++i) {
            list[i]->gameObject()->SetActiveWatch(this, i);
            free_.Append(!list[i]->gameObject()->activeSelf());
        }
    }
    T* Take(std::vector<T*>& list) {
        Platform::GameObject* parent = EzPool::PoolParent(list);
        if (members_.size() != list.size()) Read(list);
        size_t slot = free_.First();
        if (slot != FreeSlots::npos && !Holds(list, slot)) {
            Read(list);
            slot = free_.First();
        }
        if (slot == FreeSlots::npos) {
            T* created = EzPool::NewMember(list, list[0]);
            slot = list.size() - 1;
            members_.push_back(created);
            created->gameObject()->SetActiveWatch(this, slot);
            free_.Append(true);
        }
        T* member = list[slot];
        member->gameObject()->SetParent(parent, true);
        member->gameObject()->SetActive(true);
        return member;
    }
    void ActiveSelfChanged(Platform::GameObject& object, bool active) override {
        if (object.watchTag() < free_.size()) free_.Set(object.watchTag(), !active);
    }

  private:
    bool Holds(const std::vector<T*>& list, size_t slot) const {
        return list[slot] == members_[slot] && !list[slot]->gameObject()->activeSelf() &&
               list[slot]->gameObject()->activeWatch() == this;
    }
    FreeSlots free_;
    std::vector<T*> members_;
};

// A pool of members of several kinds (their id): the first free one of a kind.
template <class T>
class KindIndex : public Platform::ActiveWatch {
  public:
    void Read(std::vector<T*>& list) {
        kinds_.clear();
        where_.clear();
        members_ = list;
        for (size_t i = 0; i < list.size(); ++i)
            Add(list[i], i);
    }
    T* Take(std::vector<T*>& list, int id) {
        Platform::GameObject* parent = EzPool::PoolParent(list);
        if (members_.size() != list.size()) Read(list);
        Kind* kind = KindOf(id);
        size_t slot = kind ? kind->FirstFree() : FreeSlots::npos;
        if (slot != FreeSlots::npos && !Holds(list, slot, id)) {
            Read(list);
            kind = KindOf(id);
            slot = kind ? kind->FirstFree() : FreeSlots::npos;
        }
        if (slot == FreeSlots::npos) {
            const T* model = kind ? list[kind->members.front()] : list[0];
            T* created = EzPool::NewMember(list, model);
            slot = list.size() - 1;
            members_.push_back(created);
            Add(created, slot);
        }
        T* member = list[slot];
        member->gameObject()->SetParent(parent, true);
        member->gameObject()->SetActive(true);
        return member;
    }
    void ActiveSelfChanged(Platform::GameObject& object, bool active) override {
        if (object.watchTag() >= where_.size()) return;
        const Place& at = where_[object.watchTag()];
        kinds_[at.kind].free.Set(at.place, !active && !Listed(members_[object.watchTag()]));
    }
    // The member left its side list (see Listed): free now if its object is inactive.
    void LeftSide(const T* member) {
        const Platform::GameObject* object = member->gameObject();
        if (object->activeWatch() != this || object->watchTag() >= where_.size()) return;
        const Place& at = where_[object->watchTag()];
        kinds_[at.kind].free.Set(at.place, !object->activeSelf() && !Listed(member));
    }

  private:
    // A unit still in a side list is not free, though its object went inactive (it may finish
    // dying before the battle takes it out of its list).
    static bool Listed(const T* member) {
        if constexpr (requires { member->inSide; })
            return member->inSide;
        else
            return false;
    }
    struct Kind {
        int id = 0;
        std::vector<size_t> members;  // list indexes of its members, in list order
        FreeSlots free;               // by place in members
        size_t FirstFree() const {
            const size_t p = free.First();
            return p == FreeSlots::npos ? p : members[p];
        }
    };
    struct Place {
        size_t kind, place;
    };
    Kind* KindOf(int id) {
        for (Kind& k : kinds_)
            if (k.id == id) return &k;
        return nullptr;
    }
    void Add(T* member, size_t slot) {
        Kind* kind = KindOf(member->id);
        if (!kind) {
            kinds_.emplace_back();
            kind = &kinds_.back();
            kind->id = member->id;
        }
        where_.push_back({static_cast<size_t>(kind - kinds_.data()), kind->members.size()});
        kind->members.push_back(slot);
        kind->free.Append(!member->gameObject()->activeSelf() && !Listed(member));
        member->gameObject()->SetActiveWatch(this, slot);
    }
    bool Holds(const std::vector<T*>& list, size_t slot, int id) const {
        return list[slot] == members_[slot] && list[slot]->id == id &&
               !list[slot]->gameObject()->activeSelf() && !Listed(list[slot]) &&
               list[slot]->gameObject()->activeWatch() == this;
    }
    std::vector<Kind> kinds_;
    std::vector<Place> where_;  // by list index
    std::vector<T*> members_;
};

}  // namespace Kolvar
