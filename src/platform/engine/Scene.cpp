#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace Platform {

Scene::Scene(std::string name, Engine* engine) : name_(std::move(name)), engine_(engine) {}

Scene::~Scene() {
    tearingDown_ = true;
    while (!roots_.empty()) {
        auto root = std::move(roots_.back());
        roots_.pop_back();
        DestroyNow(std::move(root));
    }
}

GameObject* Scene::CreateObject(std::string objectName) {
    roots_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(objectName), this)));
    return roots_.back().get();
}

GameObject* Scene::Find(const std::string& path) const {
    size_t start = 0;
    GameObject* at = nullptr;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        GameObject* next = nullptr;
        if (!at) {
            for (auto& r : roots_)
                if (r->name == part) {
                    next = r.get();
                    break;
                }
        } else {
            next = at->FindChild(part);
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

void Scene::StartPending() {
    // By index: a Start may create components, which join the list and start in turn.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->started_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        Engine::Guard("OnStart", c, [&] { c->OnStart(); });
    }
    std::erase_if(pendingStart_, [](Component* c) { return !c || c->started_; });
}

void Scene::CollectFrom(const GameObject& o, std::vector<Component*>& out, unsigned hooks) {
    // Runs twice a frame over every active object that has a component with the hook at or
    // below it: it reads the lists directly, without the bounds checks of the public
    // accessors.
    if (!o.activeSelf_) return;
    for (const auto& owned : o.components_) {
        Component* c = owned.get();
        if (c->frameHooks_ == Component::kHooksUnknown)
            c->frameHooks_ = static_cast<unsigned char>(c->FrameHooks());
        if (c->enabled_ && c->started_ && (hooks == 0 || (c->frameHooks_ & hooks)))
            out.push_back(c);
    }
    for (const auto& child : o.children_)
        if (hooks == 0 || child->HasHookedBelow(hooks)) CollectFrom(*child, out, hooks);
}

void Scene::CollectActive(std::vector<Component*>& out) const {
    CollectActive(out, 0);  // no hook asked for: every component
}

void Scene::CollectActive(std::vector<Component*>& out, unsigned hooks) const {
    out.reserve(out.size() + componentCount_);
    for (auto& r : roots_)
        if (hooks == 0 || r->HasHookedBelow(hooks)) CollectFrom(*r, out, hooks);
}

void Scene::Forget(Component* c) {
    if (componentCount_ > 0) --componentCount_;
    for (auto& p : pendingStart_)
        if (p == c) p = nullptr;
    if (engine_) engine_->ComponentGone(c);
}

void Scene::ForgetObjects(const GameObject& o) {
    engine_->ObjectGone(&o);
    for (int i = 0; i < o.ChildCount(); ++i)
        ForgetObjects(*o.GetChild(i));
}

static void MarkDestroyed(GameObject& o) {
    o.MarkDestroyRequested();
    for (int i = 0; i < o.ChildCount(); ++i)
        MarkDestroyed(*o.GetChild(i));
}

void Scene::FlushDestroyed() {
    // By index: OnDestroy may ask for more destruction.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        GameObject* o = destroyQueue_[i];
        if (!o) continue;
        // Entries inside this subtree go with it.
        for (size_t j = i + 1; j < destroyQueue_.size(); ++j)
            if (destroyQueue_[j] && destroyQueue_[j]->IsUnder(o)) destroyQueue_[j] = nullptr;
        MarkDestroyed(*o);
        DestroyNow(o->Detach());
    }
    destroyQueue_.clear();
    std::erase(pendingStart_, nullptr);
}

void Scene::DestroyNow(std::unique_ptr<GameObject> object) {
    // Disable and destroy every component of the subtree, then free it.
    std::vector<Component*> all;
    object->GetComponentsInChildren(all, true);
    for (Component* c : all) {
        if (c->enableNotified_) {
            c->enableNotified_ = false;
            Engine::Guard("OnDisable", c, [&] { c->OnDisable(); });
        }
    }
    for (Component* c : all) {
        Engine::Guard("OnDestroy", c, [&] { c->OnDestroy(); });
        Forget(c);
    }
    if (engine_) ForgetObjects(*object);
    // A queued entry may still point into the freed subtree if OnDestroy asked for it.
    for (auto& q : destroyQueue_)
        if (q && q->IsUnder(object.get())) q = nullptr;
    object.reset();
}

}  // namespace Platform
