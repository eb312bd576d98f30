#pragma once
// Scene: the objects of one screen. It owns the root objects, keeps the components that still
// wait for their first frame, and is built by a named builder function of the engine.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class Engine;
class GameObject;
class Component;

class Scene {
  public:
    Scene(std::string name, Engine* engine);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Destroys every object of the scene (OnDisable and OnDestroy run first).
    ~Scene();

    const std::string& name() const { return name_; }
    Engine* engine() const { return engine_; }

    // Creates an active root object at the origin, after the other roots.
    GameObject* CreateObject(std::string objectName);
    int RootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* GetRoot(int index) const { return roots_.at(index).get(); }
    // The object at a path of names from a root ("Canvas/Popups/Shadow"), or nullptr.
    GameObject* Find(const std::string& path) const;

    // Engine use: runs OnStart for every waiting component that is now active and enabled.
    void StartPending();
    // Engine use: appends every active component, in hierarchy order, to out. out gets room for
    // every component of the scene first, so that a list kept by the caller grows only in a
    // frame in which components were added.
    void CollectActive(std::vector<Component*>& out) const;
    // Engine use: the frame's update or late update list (hook: one Component::FrameHook), made
    // true now: every component whose class overrides the hook and that is started, enabled,
    // active and not idle (Component::SetFrameIdle), in hierarchy order. The lists are kept from
    // frame to frame: what was switched on or off since they were last made true is put in or taken
    // out in one pass, and the whole tree is walked again only after objects or components were
    // added, removed or reordered. The list stays as it is until the next call, whatever is
    // switched on or off meanwhile.
    const std::vector<Component*>& FrameList(unsigned hook);
    // Engine use: the frame data (Component::FrameData) of the components of the list the last
    // FrameList(hook) returned, entry by entry, as they were when the list was made true (a
    // hint for what to ask for ahead: a stale entry costs time, never a wrong call).
    const std::vector<const void*>& FrameListData(unsigned hook) const;
    // Engine use: a component may have started, or stopped, being started, enabled and active.
    void NoteLiveChange(Component& c);
    // Engine use: objects or components were added, removed or reordered.
    void NoteStructureChanged() { orderStale_ = true; }
    // Engine use: true while the frame lists and order keys match the tree.
    bool OrderTrue() const { return !orderStale_; }
    // Engine use: copy was just added as the last child of its parent (or the last root) while
    // the lists matched the tree before, and no hook has run since. When there is room in the
    // order between the objects before and after it, the copy's objects are given keys there
    // and the lists stay true (pools grow without a walk of the whole tree); otherwise the next
    // list is made from the whole tree.
    void KeyAppended(GameObject& copy);
    // Engine use: removes the objects whose destruction was asked for.
    void FlushDestroyed();
    // Engine use: a component was created and waits for its first frame.
    void AddPendingStart(Component* c) {
        pendingStart_.push_back(c);
        ++componentCount_;
        orderStale_ = true;
    }
    // Engine use: a component goes away.
    void Forget(Component* c);
    // Engine use: an object asked to be destroyed at the end of the frame.
    void RequestDestroy(GameObject* object) { destroyQueue_.push_back(object); }

  private:
    friend class GameObject;
    // One frame list: the listed components with their order keys, and the components to look
    // at again before it is next used.
    struct Listed {
        std::vector<Component*> order;
        std::vector<uint64_t> keys;
        std::vector<const void*> data;  // each listed component's frame data
        std::vector<Component*> touched;
        // Scratch of Apply, kept for its room.
        std::vector<Component*> in, out;
    };
    static void CollectFrom(const GameObject& o, std::vector<Component*>& out);
    // Walks the whole tree: new order keys for every component, both lists made afresh.
    void Rebuild();
    void RebuildFrom(GameObject& o, bool active, uint64_t& next);
    // Gives the objects of a subtree that is not listed yet consecutive places from next on.
    static void KeyNew(GameObject& o, uint64_t& next);
    // The place of the object just before o in hierarchy order (o is the last child), and of
    // the first object after o's parent's subtree (kSlotEnd when there is none).
    uint64_t SlotBefore(const GameObject& o) const;
    uint64_t SlotAfter(const GameObject& o) const;
    // Room in the lists' vectors for every component of the scene.
    void ReserveLists();
    // Puts in and takes out what was touched since the list was last made true.
    void Apply(Listed& listed, unsigned hook);
    // Apply's two passes over the list: the components of listed.out leave it, those of
    // listed.in join it at their keys' places (both sorted by key).
    static void TakeOut(Listed& listed);
    static void PutIn(Listed& listed);
    void DestroyNow(std::unique_ptr<GameObject> object);
    void ForgetObjects(const GameObject& o);

    std::string name_;
    Engine* engine_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    size_t componentCount_ = 0;  // components created in the scene and not yet gone
    bool tearingDown_ = false;
    Listed lists_[2];         // the update list, the late update list
    bool orderStale_ = true;  // objects or components added, removed or reordered
};

}  // namespace Platform
