#pragma once
// Component: a piece of behaviour or display on a GameObject, with the engine's hooks.
//
// Sections: lifecycle hooks, pointer hooks, application hooks, copying, drawing and hit tests,
// sequences, lookups.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/PointerEvent.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Vec3.h"

namespace Platform {

class GameObject;
class Component;
struct DrawContext;

// Lists the reference fields of a component so that a copy of a subtree can point at the
// copy's own objects. A component calls visit(field) for each GameObject or Component pointer
// field (and each vector of them) in VisitReferences.
class ReferenceVisitor {
  public:
    virtual ~ReferenceVisitor() = default;
    virtual void VisitObject(GameObject*& ref) = 0;
    virtual void VisitComponent(Component*& ref) = 0;

    template <class T>
    void operator()(T*& ref) {
        if constexpr (std::is_base_of_v<GameObject, T>) {
            GameObject* g = ref;
            VisitObject(g);
            ref = static_cast<T*>(g);
        } else {
            static_assert(std::is_base_of_v<Component, T>, "only object and component references");
            Component* c = ref;
            VisitComponent(c);
            ref = static_cast<T*>(c);
        }
    }
    template <class T>
    void operator()(std::vector<T*>& refs) {
        for (auto& r : refs)
            (*this)(r);
    }
};

class Component {
  public:
    Component() = default;
    // A copy keeps the configured values; links to an object, the started state and running
    // sequences belong to the original only.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // --- Lifecycle hooks (all empty by default) ---
    // Called when the component is created or copied, after its settings are in place.
    virtual void OnCreate() {}
    // Called once, before the component's first update.
    virtual void OnStart() {}
    // Called every frame while the component is active and enabled.
    virtual void OnUpdate() {}
    // Called every frame after sequences; animation components advance here.
    virtual void OnLateUpdate() {}
    // Called when the component becomes active and enabled.
    virtual void OnEnable() {}
    // Called when the component stops being active and enabled.
    virtual void OnDisable() {}
    // Called before the component is destroyed.
    virtual void OnDestroy() {}

    // --- Pointer hooks ---
    // Which pointer hooks this component answers (a PointerMask combination).
    virtual unsigned PointerEvents() const { return kPointerNone; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // The mouse wheel turned over the object (PointerEvent::scroll).
    virtual void OnScroll(const PointerEvent&) {}
    // Keyboard text typed while this component has the focus (UTF-8).
    virtual void OnTextInput(const std::string&) {}
    // A key pressed while this component has the focus (see Key); returns true when it took
    // the key, false to pass it on as a shortcut.
    virtual bool OnKey(int /*key*/) { return false; }
    // A key that no focused component took, offered to the active components from the topmost
    // (last in hierarchy order) down until one returns true.
    virtual bool OnShortcut(int /*key*/) { return false; }
    // The keyboard focus went from this component to another one (or to none).
    virtual void OnFocusLost() {}

    // --- Application hooks ---
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // The user asked to quit (closed the window): return false to hold the quit, for instance
    // to ask about unsaved work first; Engine::RequestQuit then quits later.
    virtual bool OnQuitRequest() { return true; }

    // --- Frame hooks ---
    // Which of OnUpdate, OnLateUpdate, OnEnable and OnDisable this component's class overrides
    // (a FrameHook combination), so that the frame and the switches call only those.
    // ComponentBase works it out from the class; a component deriving from Component directly
    // gets them all.
    enum FrameHook : unsigned {
        kUpdateHook = 1,
        kLateUpdateHook = 2,
        kEnableHook = 4,
        kDisableHook = 8
    };
    virtual unsigned FrameHooks() const {
        return kUpdateHook | kLateUpdateHook | kEnableHook | kDisableHook;
    }
    // What the component's frame hooks read first beside the component itself (another object
    // of its own on the heap): the frame asks for up to kFrameDataBytes of it a few calls ahead,
    // as it does for the component. nullptr (the default) for nothing; a copy starts without.
    static constexpr size_t kFrameDataBytes = 256;
    const void* FrameData() const { return frameData_; }

    // --- Copying ---
    // A new component of the same type with the same configured values.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Lists the GameObject and Component pointer fields (see ReferenceVisitor).
    virtual void VisitReferences(ReferenceVisitor&) {}

    // --- Drawing and hit tests ---
    // Adds this component's pictures to the frame's draw list.
    virtual void Draw(DrawContext&) const {}
    // True when the point (interface: reference pixels from the screen centre; world: world
    // units) is on this component and it takes pointer events there.
    virtual bool HitTest(Vec2 /*point*/) const { return false; }

    // --- State ---
    GameObject* gameObject() const { return gameObject_; }
    bool enabled() const { return enabled_; }
    // Switches the component on or off; OnEnable/OnDisable follow when its object is active.
    void SetEnabled(bool on);
    // True when enabled and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool started() const { return started_; }
    // The component's class name without namespace, for logs.
    std::string TypeName() const;

    // True while the component keeps itself out of the frame (SetFrameIdle).
    bool frameIdle() const { return idle_; }

  protected:
    void SetFrameData(const void* data);
    // Leaves the component out of the update and late update lists while idle is true: for a
    // component whose frame hooks have nothing to do until something of its own changes (a
    // request to retry, say). Everything else stays: OnEnable, OnDisable, sequences, drawing.
    // Put back (false), it is called again from the next list on: from the next phase, not
    // later in the phase that is running. A copy starts out not idle.
    void SetFrameIdle(bool idle);

  public:
    // --- Sequences ---
    // Starts a sequence owned by this component; it runs at once up to its first wait.
    void StartSequence(Sequence sequence);

    // --- Lookups on the same object ---
    template <class T>
    T* GetComponent() const;

  private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class SubtreeCopier;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable delivered and not yet undone by OnDisable
    // FrameHooks(), worked out when the component joins its object; kHooksUnknown (every hook)
    // until then.
    static constexpr unsigned char kHooksUnknown = 0xff;
    unsigned char frameHooks_ = kHooksUnknown;
    const void* frameData_ = nullptr;
    // The scene's frame lists (see Scene::FrameList): the hooks whose list holds this component,
    // the hooks whose list must look at it again, and its place in hierarchy order.
    unsigned char listed_ = 0;
    unsigned char touched_ = 0;
    // Started, enabled and active in the hierarchy, kept as each of them changes: what the frame
    // checks before each call.
    bool live_ = false;
    bool idle_ = false;  // kept out of the frame lists (SetFrameIdle)
    uint64_t orderKey_ = 0;
    // Live and not idle: what puts the component in the lists of the hooks it has.
    bool Runs() const { return live_ && !idle_; }
};

// Base for concrete components: supplies Clone through the copy constructor, and FrameHooks
// from the hooks Derived (or a class between it and Component) overrides.
template <class Derived, class Base = Component>
class ComponentBase : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    unsigned FrameHooks() const override {
        // The member found by lookup in Derived is Component's own unless some class on the
        // way overrides it.
        constexpr bool update =
            !std::is_same_v<decltype(&Derived::OnUpdate), void (Component::*)()>;
        constexpr bool late =
            !std::is_same_v<decltype(&Derived::OnLateUpdate), void (Component::*)()>;
        constexpr bool enable =
            !std::is_same_v<decltype(&Derived::OnEnable), void (Component::*)()>;
        constexpr bool disable =
            !std::is_same_v<decltype(&Derived::OnDisable), void (Component::*)()>;
        return (update ? Component::kUpdateHook : 0u) | (late ? Component::kLateUpdateHook : 0u) |
               (enable ? Component::kEnableHook : 0u) | (disable ? Component::kDisableHook : 0u);
    }
};

}  // namespace Platform

#include "platform/engine/GameObject.h"

namespace Platform {
template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
}  // namespace Platform
