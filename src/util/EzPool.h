#pragma once
// The plain object pool: a list of components of one kind whose element 0 is the model for new
// members. A member is free while its object is inactive. Pools only grow.

#include <stdexcept>
#include <vector>

#include "platform/engine/GameObject.h"

namespace Kolvar {

class EzPool {
  public:
    // The first free member, activated under the pool's parent (keeping its world position);
    // otherwise a new copy of element 0, appended and activated. Throws for an empty pool.
    template <class T>
    static T* GetClone(std::vector<T*>& list) {
        size_t from = 0;
        return GetClone(list, from);
    }
    // The same for taking many members in a row: the search starts at from and leaves it just
    // past the member given. The caller starts from 0 and keeps from while no member before it
    // can have become free (as while filling a refreshed pool), so n members take time in n.
    template <class T>
    static T* GetClone(std::vector<T*>& list, size_t& from) {
        Platform::GameObject* parent = PoolParent(list);
        for (; from < list.size(); ++from) {
            T* member = list[from];
            if (!member->gameObject()->activeSelf()) {
                ++from;
                member->gameObject()->SetParent(parent, true);
                member->gameObject()->SetActive(true);
                return member;
            }
        }
        T* created = NewMember(list, list[0]);
        from = list.size();
        created->gameObject()->SetActive(true);
        return created;
    }

    // Deactivates every member, in list order.
    template <class T>
    static void Refresh(std::vector<T*>& list) {
        for (T* member : list)
            member->gameObject()->SetActive(false);
    }

    // The parent of element 0, under which every member lives. Throws for an empty pool.
    template <class T>
    static Platform::GameObject* PoolParent(const std::vector<T*>& list) {
        if (list.empty()) throw std::out_of_range("object pool is empty: it needs a model member");
        return list[0]->gameObject()->parent();
    }

    // A copy of model with all its components, at the world origin under the pool's parent,
    // appended to the list. It starts inactive; the caller activates it.
    template <class T>
    static T* NewMember(std::vector<T*>& list, const T* model) {
        Platform::GameObject* parent = PoolParent(list);
        T* copy = Platform::Instantiate(model, parent);
        copy->gameObject()->SetActive(false);
        copy->gameObject()->SetPosition({0, 0, 0});
        list.push_back(copy);
        return copy;
    }
};

}  // namespace Kolvar
