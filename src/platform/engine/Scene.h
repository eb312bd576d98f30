#pragma once
// Scene: the objects of one screen. It owns the root objects, keeps the components that still
// wait for their first frame, and is built by a named builder function of the engine.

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
    // every component of the scene first, so that a frame list kept by the caller grows only
    // in a frame in which components were added.
    void CollectActive(std::vector<Component*>& out) const;
    // The same, keeping only components whose class overrides one of the hooks in the mask (a
    // Component::FrameHook combination; 0 keeps every component): the frame's update and late
    // update lists.
    void CollectActive(std::vector<Component*>& out, unsigned hooks) const;
    // Engine use: removes the objects whose destruction was asked for.
    void FlushDestroyed();
    // Engine use: a component stopped being active and enabled (its object or a parent was
    // deactivated or moved under an inactive parent, or it was disabled). SwitchedOff counts
    // these, so that a frame list collected when the count was the same needs no checks.
    void NoteSwitchedOff() { ++switchedOff_; }
    unsigned long SwitchedOff() const { return switchedOff_; }
    // Engine use: a component was created and waits for its first frame.
    void AddPendingStart(Component* c) {
        pendingStart_.push_back(c);
        ++componentCount_;
    }
    // Engine use: a component goes away.
    void Forget(Component* c);
    // Engine use: an object asked to be destroyed at the end of the frame.
    void RequestDestroy(GameObject* object) { destroyQueue_.push_back(object); }

  private:
    friend class GameObject;
    static void CollectFrom(const GameObject& o, std::vector<Component*>& out, unsigned hooks);
    void DestroyNow(std::unique_ptr<GameObject> object);
    void ForgetObjects(const GameObject& o);

    std::string name_;
    Engine* engine_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    size_t componentCount_ = 0;  // components created in the scene and not yet gone
    unsigned long switchedOff_ = 0;
    bool tearingDown_ = false;
};

}  // namespace Platform
