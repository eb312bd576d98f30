/*
 * Keeps a tree of game objects in which each parent owns its children through unique_ptr and the
 * scene owns the roots. World position, world scale and active state are not stored but worked out
 * by walking up parent_, so moving an object between lists changes them at once. Changes of active
 * state are therefore compared before and after an edit, and a real change is sent down the
 * subtree to the components' enable and disable hooks. Copying builds a whole subtree first and
 * runs its hooks afterwards, while destruction is only requested from the scene.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace Platform {

GameObject::~GameObject() = default;

// --- Hierarchy ---

GameObject* GameObject::CreateChild(std::string childName) {
    auto child = std::unique_ptr<GameObject>(new GameObject(std::move(childName), scene_));
    child->parent_ = this;
    children_.push_back(std::move(child));
    if (scene_) scene_->NoteStructureChanged();
    return children_.back().get();
}

// The list that owns this object, chosen by parent_ at the time of the call. A root has its list
// in the scene, so scene_ must be set when parent_ is null.
std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() {
    return parent_ ? parent_->children_ : scene_->roots_;
}

// Takes the object out of its owning list and hands ownership to the caller; dropping the result
// deletes the object. parent_ is left as it was, so the caller must put the object back into a
// list that agrees with it.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& list = SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) throw std::logic_error("object missing from its parent: " + Path());
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    if (scene_) scene_->NoteStructureChanged();
    return self;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
    // The same parent again changes nothing: pools hand members back this way and must not
    // reorder what is drawn.
    if (newParent == parent_) return;
    // IsUnder counts an object as under itself, so this also refuses making an object its own
    // parent. Such a cycle would make the walks up parent_ endless.
    if (newParent && newParent->IsUnder(this))
        throw std::logic_error("cannot move " + Path() + " under its own descendant");
    // Both values depend on the ancestors, so they must be read before parent_ changes.
    const Vec3 world = Position();
    const bool wasActive = ActiveInHierarchy();
    auto self = Detach();
    // Set between the two steps: Detach looks in the old parent's list, and SiblingList then picks
    // the new one.
    parent_ = newParent;
    SiblingList().push_back(std::move(self));
    if (keepWorldPosition) SetPosition(world);
    if (wasActive != ActiveInHierarchy()) NotifyActiveChanged(!wasActive);
}

int GameObject::GetSiblingIndex() const {
    auto& list = const_cast<GameObject*>(this)->SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    auto self = Detach();
    // Clamped to the size after removal. Of three siblings, SetAsLastSibling passes 3, two remain
    // after Detach, and the object goes in at 2, the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList().size()));
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Looks at direct children only; the first of several with the same name wins, and null means
// none.
GameObject* GameObject::FindChild(const std::string& childName) const {
    for (auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

bool GameObject::IsUnder(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// --- Active state ---

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool before = ActiveInHierarchy();
    activeSelf_ = active;
    // The watcher hears of every change of the object's own flag, even when an inactive ancestor
    // means the hierarchy state stays the same and no hooks run.
    if (watch_) watch_->ActiveSelfChanged(*this, active);
    const bool after = ActiveInHierarchy();
    if (before != after) NotifyActiveChanged(after);
}

void GameObject::NotifyActiveChanged(bool nowActive, bool changedHere) {
    // Below the object that changed, only objects whose own flags are on change with it.
    if (!changedHere && !activeSelf_) return;
    // Walked by index with the size read anew each time, since a hook that attaches a component
    // can reallocate the vector and would invalidate iterators.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->enabled_) continue;
        c->live_ = nowActive && c->started_;
        if (scene_) scene_->NoteLiveChange(*c);
        // Only the classes that override a hook are called: pools switch many objects.
        if (nowActive && !c->enableNotified_) {
            // Set before the hook runs, so a nested notification does not call OnEnable twice; the
            // flag also keeps OnEnable and OnDisable in alternation.
            c->enableNotified_ = true;
            if (c->frameHooks_ & Component::kEnableHook)
                Engine::Guard("OnEnable", c, [&] { c->OnEnable(); });
        } else if (!nowActive && c->enableNotified_) {
            c->enableNotified_ = false;
            if (c->frameHooks_ & Component::kDisableHook)
                Engine::Guard("OnDisable", c, [&] { c->OnDisable(); });
        }
    }
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->NotifyActiveChanged(nowActive, false);
}

// --- Position and scale ---

Vec3 GameObject::Position() const {
    if (!parent_) return localPosition_;
    // Offsets are stretched by the parent's full scale: a parent at x 10 with scale 2 puts a child
    // with local x 2 at 14.
    return parent_->Position() + localPosition_.Scaled(parent_->WorldScale());
}

void GameObject::SetPosition(const Vec3& p) {
    if (!parent_) {
        localPosition_ = p;
        return;
    }
    // The inverse of Position: with the parent at x 10 and scale 2, world x 14 gives (14 - 10) / 2
    // = 2.
    const Vec3 origin = parent_->Position();
    const Vec3 scale = parent_->WorldScale();
    // A zero scale on an axis squeezes it to a point; keep the local value there.
    auto axis = [](float world, float o, float s, float keep) {
        return s != 0 ? (world - o) / s : keep;
    };
    localPosition_ = {axis(p.x, origin.x, scale.x, localPosition_.x),
                      axis(p.y, origin.y, scale.y, localPosition_.y),
                      axis(p.z, origin.z, scale.z, localPosition_.z)};
}

Vec3 GameObject::WorldScale() const {
    return parent_ ? parent_->WorldScale().Scaled(localScale_) : localScale_;
}

// --- Components ---

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set before FrameHooks and OnCreate, so both can reach the owning object.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    raw->frameHooks_ = static_cast<unsigned char>(raw->FrameHooks());
    if (scene_) scene_->AddPendingStart(raw);
    Engine::Guard("OnCreate", raw, [&] { raw->OnCreate(); });
    // Checked after OnCreate, which may itself switch the component or object; enableNotified_
    // shows whether OnEnable was already delivered on the way.
    if (raw->enabled_ && ActiveInHierarchy() && !raw->enableNotified_) {
        raw->enableNotified_ = true;
        Engine::Guard("OnEnable", raw, [&] { raw->OnEnable(); });
    }
    return raw;
}

// --- Copying ---

// Copies a subtree in two passes: first the objects and component clones, then, with the whole
// map of originals to copies known, the remapping of references and the creation hooks.
class SubtreeCopier : public ReferenceVisitor {
  public:
    GameObject* Copy(const GameObject& original, GameObject* parent) {
        Scene* scene = parent ? parent->scene() : original.scene();
        if (!scene) throw std::logic_error("Instantiate needs a scene");
        // Read before the copy is created, because CreateChild reports a structure change to the
        // scene.
        const bool listsTrue = scene->OrderTrue();
        GameObject* copy =
            parent ? parent->CreateChild(original.name) : scene->CreateObject(original.name);
        CopyTree(original, copy);
        // Before any hook of the copy runs: the frame lists may take the copy in by its keys.
        if (listsTrue) scene->KeyAppended(*copy);
        // Needs both maps complete, since a component may refer to an object later in the tree.
        for (Component* c : created_)
            c->VisitReferences(*this);
        for (Component* c : created_)
            Engine::Guard("OnCreate", c, [&] { c->OnCreate(); });
        // A separate loop, so every OnCreate in the copy has run before this loop calls the first
        // OnEnable.
        for (Component* c : created_) {
            if (c->enabled_ && c->gameObject_->ActiveInHierarchy() && !c->enableNotified_) {
                c->enableNotified_ = true;
                Engine::Guard("OnEnable", c, [&] { c->OnEnable(); });
            }
        }
        return copy;
    }

    // Only references into the copied subtree are redirected; null and references to anything
    // outside it are not in the map and stay as they are.
    void VisitObject(GameObject*& ref) override {
        auto it = objects_.find(ref);
        if (it != objects_.end()) ref = it->second;
    }
    void VisitComponent(Component*& ref) override {
        auto it = components_.find(ref);
        if (it != components_.end()) ref = it->second;
    }

  private:
    void CopyTree(const GameObject& original, GameObject* copy) {
        objects_[&original] = copy;
        // Written directly rather than through SetActive, so no hook or watcher runs while the
        // tree is half built.
        copy->activeSelf_ = original.activeSelf_;
        copy->localPosition_ = original.localPosition_;
        copy->localScale_ = original.localScale_;
        for (auto& source : original.components_) {
            std::unique_ptr<Component> clone = source->Clone();
            Component* raw = clone.get();
            components_[source.get()] = raw;
            created_.push_back(raw);
            raw->gameObject_ = copy;
            copy->components_.push_back(std::move(clone));
            raw->frameHooks_ = static_cast<unsigned char>(raw->FrameHooks());
            if (copy->scene_) copy->scene_->AddPendingStart(raw);
        }
        for (auto& child : original.children_)
            CopyTree(*child, copy->CreateChild(child->name));
    }

    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
    std::vector<Component*> created_;
};

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    return SubtreeCopier().Copy(original, parent);
}

// Relies on CopyTree keeping children and components in order, so call it before either tree is
// rearranged.
Component* FindCounterpart(const GameObject& original, const GameObject& copy,
                           const Component* inOriginal) {
    // Same place in the tree: the path of child indexes from the root of the copy.
    std::vector<int> route;
    const GameObject* at = inOriginal->gameObject();
    while (at != &original) {
        if (!at || !at->parent()) throw std::logic_error("component is not in the copied tree");
        // Collected from the component's object upwards, then walked in reverse: for child 1 of
        // child 0 the route is {1, 0}, followed as 0, then 1.
        route.push_back(at->GetSiblingIndex());
        at = at->parent();
    }
    const GameObject* target = &copy;
    for (auto it = route.rbegin(); it != route.rend(); ++it)
        target = target->GetChild(*it);
    const GameObject* source = inOriginal->gameObject();
    for (int i = 0; i < source->ComponentCount(); ++i)
        if (source->GetComponentAt(i) == inOriginal) return target->GetComponentAt(i);
    throw std::logic_error("component is not on its object");
}

void Destroy(GameObject* object) {
    // A null object or a repeated call does nothing, so the scene gets one request per object from
    // here.
    if (!object || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    object->scene_->RequestDestroy(object);
}

}  // namespace Platform
