#pragma once
// GameObject: a named node of the scene tree with an active flag, a local position and scale,
// ordered children and the components it owns. There is no rotation.
//
// Sections: hierarchy, active state, position and scale, components, copying and destroying.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Vec3.h"

namespace Platform {

class Component;
class GameObject;
class Scene;

// Told when an object's own active flag changes (a pool's index, which keeps which of its
// members are free). The watch sees the flag already changed, before any component hears of it.
class ActiveWatch {
  public:
    virtual void ActiveSelfChanged(GameObject& object, bool active) = 0;

  protected:
    ~ActiveWatch() = default;
};

class GameObject {
    // The fields every frame reads for many objects (positions in the battle's scans, flags and
    // parents in the hierarchy walks) come first, so that they share the object's first cache
    // line.
    Vec3 localPosition_;
    Vec3 localScale_{1, 1, 1};
    GameObject* parent_ = nullptr;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;

  public:
    std::string name;

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // --- Hierarchy ---
    Scene* scene() const { return scene_; }
    GameObject* parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const { return children_.at(index).get(); }
    // Creates an active child at local position 0, appended after the other children.
    GameObject* CreateChild(std::string childName);
    // Moves the object under newParent (nullptr: the scene's roots) as its last child;
    // with keepWorldPosition the object stays where it is in the world. Its own parent again
    // changes nothing (the sibling order stays).
    void SetParent(GameObject* newParent, bool keepWorldPosition = true);
    // Position among the parent's children (or among the scene's roots).
    int GetSiblingIndex() const;
    // Moves the object to this position among its siblings (clamped to the list).
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // The first child with this name, or nullptr.
    GameObject* FindChild(const std::string& childName) const;
    // "Root/Child/Grandchild", for logs.
    std::string Path() const;
    // True when ancestor is this object or one of its parents.
    bool IsUnder(const GameObject* ancestor) const;

    // --- Active state ---
    bool activeSelf() const { return activeSelf_; }
    // True when this object and all its parents are active.
    bool ActiveInHierarchy() const;
    // Sets the own active flag; components whose active state changes get OnEnable/OnDisable.
    void SetActive(bool active);
    // The one watch told of changes of the own active flag (nullptr: none), with a number of
    // the watch's own for the object. A copy starts without a watch. The watch must outlive
    // every change of the flag (a pool's index lives as long as its battle's screen).
    void SetActiveWatch(ActiveWatch* watch, size_t tag) {
        watch_ = watch;
        watchTag_ = tag;
    }
    ActiveWatch* activeWatch() const { return watch_; }
    size_t watchTag() const { return watchTag_; }

    // --- Position and scale (no rotation) ---
    const Vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) { localPosition_ = p; }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) { localScale_ = s; }
    // World position: the parents' positions and scales applied to the local position.
    Vec3 Position() const;
    // Moves the object so that its world position becomes p.
    void SetPosition(const Vec3& p);
    // Product of the local scales of this object and its parents.
    Vec3 WorldScale() const;

    // --- Components ---
    // Adds a component; OnCreate runs at once (after configure, when given).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Adds a component, lets configure set it up, then runs OnCreate: the way a screen sets a
    // component's settings before the component sees them.
    template <class T>
    T* AddComponentWith(const std::function<void(T&)>& configure) {
        auto c = std::make_unique<T>();
        configure(*c);
        return static_cast<T*>(Attach(std::move(c)));
    }
    // The first component of type T (or derived from it) on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Every component of type T on this object and its descendants, in hierarchy order.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_)
            child->GetComponentsInChildren(out, includeInactive);
    }
    // The first component of type T here or below, in hierarchy order, or nullptr.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = true) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int index) const { return components_.at(index).get(); }

    // --- Destroying ---
    // True once Destroy has been asked for this object.
    bool destroyRequested() const { return destroyRequested_; }
    // Engine use: the object goes with a subtree being destroyed.
    void MarkDestroyRequested() { destroyRequested_ = true; }

  private:
    friend class Scene;
    friend class Engine;
    friend class SubtreeCopier;
    friend void Destroy(GameObject*);
    GameObject(std::string n, Scene* s) : name(std::move(n)), scene_(s) {}

    Component* Attach(std::unique_ptr<Component> c);
    std::vector<std::unique_ptr<GameObject>>& SiblingList();
    std::unique_ptr<GameObject> Detach();
    void NotifyActiveChanged(bool nowActive, bool changedHere = true);

    Scene* scene_ = nullptr;
    // Scene use: the object's place in hierarchy order (its components' order keys above 16 bits).
    uint64_t orderSlot_ = 0;
    ActiveWatch* watch_ = nullptr;
    size_t watchTag_ = 0;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Copies original and its whole subtree, with every component and its configured values, as the
// last child of parent (nullptr: a scene root) at the original's local position and scale.
// References into the copied subtree point at the copy's counterparts; others are kept.
// OnCreate (and OnEnable, when active) runs on the copy's components once the copy is complete.
GameObject* Instantiate(const GameObject& original, GameObject* parent);

// The same, returning the copy's counterpart of a component of the original.
template <class T>
T* Instantiate(const T* component, GameObject* parent);

// Destroys the object and its subtree at the end of the frame.
void Destroy(GameObject* object);

}  // namespace Platform

#include "platform/engine/Component.h"

namespace Platform {
// Finds the counterpart of a component in a copy made by Instantiate.
Component* FindCounterpart(const GameObject& original, const GameObject& copy,
                           const Component* inOriginal);

template <class T>
T* Instantiate(const T* component, GameObject* parent) {
    GameObject* copy = Instantiate(*component->gameObject(), parent);
    return static_cast<T*>(FindCounterpart(*component->gameObject(), *copy, component));
}
}  // namespace Platform
