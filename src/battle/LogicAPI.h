#pragma once
// LogicAPI: the battle's stat scaling, its keyed pools (units and attacks by kind, health bars by
// the unit they show) and the one-axis distance tests.

#include <cmath>
#include <cstdint>
#include <vector>

#include "util/Ez.h"

namespace Kolvar {

class LogicAPI {
  public:
    // hp x rank x lv, a 32-bit product.
    static int GetHp(int hp, int rank, int lv) { return Product(hp, rank, lv); }
    // att x rank x lv, a 32-bit product.
    static int GetDamage(int att, int rank, int lv) { return Product(att, rank, lv); }

    // The first free member of kind id (see Free), activated under the pool's parent; otherwise a
    // new copy of the first member of that kind (active or not), or of element 0 when no member has
    // it.
    template <class T>
    static T* GetClone(std::vector<T*>& list, int id) {
        size_t from = 0;
        return GetClone(list, id, from);
    }
    // The same for taking many members of kind id in a row: the search for a free one starts at
    // from and leaves it just past the member given (as Ez::GetClone's).
    template <class T>
    static T* GetClone(std::vector<T*>& list, int id, size_t& from) {
        Platform::GameObject* parent = Ez::PoolParent(list);
        for (; from < list.size(); ++from) {
            T* member = list[from];
            if (Free(member) && member->id == id) {
                ++from;
                member->gameObject()->SetParent(parent, true);
                member->gameObject()->SetActive(true);
                return member;
            }
        }
        const T* model = list[0];
        for (T* member : list) {
            if (member->id == id) {
                model = member;
                break;
            }
        }
        T* created = Ez::NewMember(list, model);
        from = list.size();
        created->gameObject()->SetActive(true);
        return created;
    }

    // A member is free while its object is inactive; a unit, only once it has also left its
    // side list (it may finish dying before the battle removes it).
    template <class T>
    static bool Free(const T* member) {
        if constexpr (requires { member->inSide; })
            if (member->inSide) return false;
        return !member->gameObject()->activeSelf();
    }

    // The active bar already showing unit; else the first inactive bar, as it is; else a new
    // inactive copy of element 0.
    template <class Bar, class U>
    static Bar* GetClone(std::vector<Bar*>& list, const U* unit) {
        Ez::PoolParent(list);
        for (Bar* bar : list)
            if (bar->gameObject()->activeSelf() && bar->target == unit) return bar;
        for (Bar* bar : list)
            if (!bar->gameObject()->activeSelf()) return bar;
        return Ez::NewMember(list, list[0]);
    }

    // |obj.x - target.x| > range, with local x.
    static bool OutDistanceX(const Platform::Component* obj, const Platform::Component* target,
                             int range) {
        return OutDistance(Ez::GetLpos(obj).x, Ez::GetLpos(target).x, static_cast<float>(range));
    }
    // |obj.y - target.y| > range, with local y.
    static bool OutDistanceY(const Platform::Component* obj, const Platform::Component* target,
                             int range) {
        return OutDistance(Ez::GetLpos(obj).y, Ez::GetLpos(target).y, static_cast<float>(range));
    }
    // |a - b| > range: the one-axis test on coordinates a scan has already read.
    static bool OutDistance(float a, float b, float range) { return std::fabs(a - b) > range; }

  private:
    // 32-bit product that wraps on overflow the way the game's integers do, without undefined
    // behaviour.
    static int Product(int a, int b, int c) {
        const uint32_t p =
            static_cast<uint32_t>(a) * static_cast<uint32_t>(b) * static_cast<uint32_t>(c);
        return static_cast<int>(p);
    }
};

}  // namespace Kolvar
