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
    orderStale_ = true;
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
        c->live_ = true;
        NoteLiveChange(*c);
        Engine::Guard("OnStart", c, [&] { c->OnStart(); });
    }
    std::erase_if(pendingStart_, [](Component* c) { return !c || c->started_; });
}

void Scene::CollectFrom(const GameObject& o, std::vector<Component*>& out) {
    if (!o.activeSelf_) return;
    for (const auto& owned : o.components_) {
        Component* c = owned.get();
        if (c->enabled_ && c->started_) out.push_back(c);
    }
    for (const auto& child : o.children_)
        CollectFrom(*child, out);
}

void Scene::CollectActive(std::vector<Component*>& out) const {
    out.reserve(out.size() + componentCount_);
    for (auto& r : roots_)
        CollectFrom(*r, out);
}

namespace {
// The bit of a frame hook in the lists' flags, and the list it has.
constexpr unsigned kHooks[2] = {Component::kUpdateHook, Component::kLateUpdateHook};
size_t ListOf(unsigned hook) {
    return hook == Component::kUpdateHook ? 0 : 1;
}
}  // namespace

const std::vector<Component*>& Scene::FrameList(unsigned hook) {
    if (orderStale_) Rebuild();
    Listed& listed = lists_[ListOf(hook)];
    if (!listed.touched.empty()) Apply(listed, hook);
    return listed.order;
}

const std::vector<const void*>& Scene::FrameListData(unsigned hook) const {
    return lists_[ListOf(hook)].data;
}

void Scene::NoteLiveChange(Component& c) {
    if (orderStale_) return;  // the next list is made from the whole tree
    if (c.frameHooks_ == Component::kHooksUnknown)
        c.frameHooks_ = static_cast<unsigned char>(c.FrameHooks());
    for (size_t l = 0; l < 2; ++l) {
        const unsigned hook = kHooks[l];
        if (!(c.frameHooks_ & hook) || (c.touched_ & hook)) continue;
        c.touched_ = static_cast<unsigned char>(c.touched_ | hook);
        lists_[l].touched.push_back(&c);
    }
}

namespace {
// Places in hierarchy order: a walk of the whole tree leaves kSlotStride - 1 free places after
// each object, so that copies added later at the end of a parent fit in without a new walk.
// 2^27 objects fit in a walk; a place shifted left by 16 bits is a component's order key.
constexpr uint64_t kSlotStride = uint64_t{1} << 20;
constexpr uint64_t kSlotEnd = uint64_t{1} << 47;

size_t ObjectsIn(const GameObject& o) {
    size_t n = 1;
    for (int i = 0; i < o.ChildCount(); ++i)
        n += ObjectsIn(*o.GetChild(i));
    return n;
}
}  // namespace

void Scene::ReserveLists() {
    // Room for every component in every list, so that the frames that only switch things on and
    // off allocate nothing; grown by half at least, so that a growing pool copies the lists
    // only now and then.
    for (Listed& listed : lists_) {
        for (auto* v : {&listed.order, &listed.touched, &listed.in, &listed.out})
            if (v->capacity() < componentCount_)
                v->reserve(std::max(componentCount_, v->capacity() * 3 / 2));
        if (listed.keys.capacity() < componentCount_)
            listed.keys.reserve(std::max(componentCount_, listed.keys.capacity() * 3 / 2));
        if (listed.data.capacity() < componentCount_)
            listed.data.reserve(std::max(componentCount_, listed.data.capacity() * 3 / 2));
    }
}

void Scene::Rebuild() {
    for (Listed& listed : lists_) {
        // Touched components may be gone: the walk below sees every one that is left.
        listed.touched.clear();
        listed.order.clear();
        listed.keys.clear();
        listed.data.clear();
    }
    ReserveLists();
    uint64_t next = kSlotStride;
    for (auto& r : roots_)
        RebuildFrom(*r, true, next);
    orderStale_ = false;
}

void Scene::RebuildFrom(GameObject& o, bool active, uint64_t& next) {
    // Every object has a place, active or not, so that what is switched on later is put in
    // by its key alone. The low bits hold the component's index on its object.
    active = active && o.activeSelf_;
    o.orderSlot_ = next;
    next += kSlotStride;
    const uint64_t objectKey = o.orderSlot_ << 16;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->frameHooks_ == Component::kHooksUnknown)
            c->frameHooks_ = static_cast<unsigned char>(c->FrameHooks());
        c->orderKey_ = objectKey | i;
        c->touched_ = 0;
        const bool live = active && c->enabled_ && c->started_;
        c->live_ = live;
        c->listed_ = static_cast<unsigned char>(live && !c->idle_ ? c->frameHooks_ & 3u : 0u);
        for (size_t l = 0; l < 2; ++l) {
            if (!(c->listed_ & kHooks[l])) continue;
            lists_[l].order.push_back(c);
            lists_[l].keys.push_back(c->orderKey_);
            lists_[l].data.push_back(c->frameData_);
        }
    }
    for (const auto& child : o.children_)
        RebuildFrom(*child, active, next);
}

void Scene::KeyAppended(GameObject& copy) {
    const uint64_t low = SlotBefore(copy), high = SlotAfter(copy);
    if (high <= low || high - low <= ObjectsIn(copy)) return;  // no room: the next list walks
    uint64_t next = low + 1;
    KeyNew(copy, next);
    ReserveLists();
    orderStale_ = false;
}

void Scene::KeyNew(GameObject& o, uint64_t& next) {
    // The copy's components have not started: none is live or listed, none touched yet.
    o.orderSlot_ = next++;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        c->orderKey_ = (o.orderSlot_ << 16) | i;
        c->touched_ = 0;
        c->live_ = false;
        c->listed_ = 0;
    }
    for (const auto& child : o.children_)
        KeyNew(*child, next);
}

uint64_t Scene::SlotBefore(const GameObject& o) const {
    const auto& siblings = o.parent_ ? o.parent_->children_ : roots_;
    if (siblings.size() < 2) return o.parent_ ? o.parent_->orderSlot_ : 0;
    const GameObject* last = siblings[siblings.size() - 2].get();
    while (!last->children_.empty())
        last = last->children_.back().get();
    return last->orderSlot_;
}

uint64_t Scene::SlotAfter(const GameObject& o) const {
    // o is the last child of its parent: what follows is the next sibling of the nearest
    // ancestor that has one.
    for (const GameObject* at = o.parent_; at; at = at->parent_) {
        const auto& siblings = at->parent_ ? at->parent_->children_ : roots_;
        for (size_t i = 0; i + 1 < siblings.size(); ++i)
            if (siblings[i].get() == at) return siblings[i + 1]->orderSlot_;
    }
    return kSlotEnd;
}

namespace {
// The place of key among the first end keys.
size_t Place(const std::vector<uint64_t>& keys, size_t end, uint64_t key) {
    return static_cast<size_t>(
        std::lower_bound(keys.begin(), keys.begin() + static_cast<long>(end), key) - keys.begin());
}
}  // namespace

void Scene::Apply(Listed& listed, unsigned hook) {
    // Each touched component once: in if it is live and not listed, out if listed and not live;
    // one that stays listed may have new frame data.
    listed.in.clear();
    listed.out.clear();
    for (Component* c : listed.touched) {
        c->touched_ = static_cast<unsigned char>(c->touched_ & ~hook);
        const bool live = c->Runs();
        if (live == ((c->listed_ & hook) != 0)) {
            if (!live) continue;
            const size_t at = Place(listed.keys, listed.keys.size(), c->orderKey_);
            if (at < listed.keys.size() && listed.keys[at] == c->orderKey_)
                listed.data[at] = c->frameData_;
            continue;
        }
        c->listed_ = static_cast<unsigned char>(live ? c->listed_ | hook : c->listed_ & ~hook);
        (live ? listed.in : listed.out).push_back(c);
    }
    listed.touched.clear();
    const auto byKey = [](const Component* a, const Component* b) {
        return a->orderKey_ < b->orderKey_;
    };
    std::sort(listed.in.begin(), listed.in.end(), byKey);
    std::sort(listed.out.begin(), listed.out.end(), byKey);
    // In place, so that only the list itself is touched.
    if (!listed.out.empty()) TakeOut(listed);
    if (!listed.in.empty()) PutIn(listed);
}

void Scene::TakeOut(Listed& listed) {
    // Each run between two entries that leave moves down by the number of them before it, a
    // run at a time.
    std::vector<uint64_t>& keys = listed.keys;
    const size_t n = keys.size();
    const auto find = [&](size_t from, uint64_t key) {
        return static_cast<size_t>(
            std::lower_bound(keys.begin() + static_cast<long>(from), keys.end(), key) -
            keys.begin());
    };
    size_t write = find(0, listed.out.front()->orderKey_), read = write;
    const auto move = [&](auto& v, size_t end) {
        std::copy(v.begin() + static_cast<long>(read), v.begin() + static_cast<long>(end),
                  v.begin() + static_cast<long>(write));
    };
    for (size_t k = 0; k < listed.out.size(); ++k) {
        ++read;  // the entry of listed.out[k]
        const size_t end = k + 1 < listed.out.size() ? find(read, listed.out[k + 1]->orderKey_) : n;
        move(listed.order, end);
        move(listed.data, end);
        move(keys, end);
        write += end - read;
        read = end;
    }
    listed.order.resize(write);
    keys.resize(write);
    listed.data.resize(write);
}

void Scene::PutIn(Listed& listed) {
    // From the back, each run between the places of the new entries moves up by the number of
    // them still to place.
    size_t read = listed.order.size();
    const size_t size = read + listed.in.size();
    listed.order.resize(size);
    listed.keys.resize(size);
    listed.data.resize(size);
    size_t write = size;
    const auto shift = [&](auto& v, size_t at) {
        std::copy_backward(v.begin() + static_cast<long>(at), v.begin() + static_cast<long>(read),
                           v.begin() + static_cast<long>(write));
    };
    for (size_t k = listed.in.size(); k-- > 0;) {
        Component* c = listed.in[k];
        const size_t at = Place(listed.keys, read, c->orderKey_);
        shift(listed.order, at);
        shift(listed.keys, at);
        shift(listed.data, at);
        write -= read - at;
        read = at;
        listed.order[--write] = c;
        listed.keys[write] = c->orderKey_;
        listed.data[write] = c->frameData_;
    }
}

void Scene::Forget(Component* c) {
    if (componentCount_ > 0) --componentCount_;
    orderStale_ = true;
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
