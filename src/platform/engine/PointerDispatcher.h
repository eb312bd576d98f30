#pragma once
// PointerDispatcher: turns raw pointer presses, moves and releases into the pointer events of
// components, the same for every backend:
// - press: OnPointerDown on the handler above the topmost target; the keyboard focus leaves an
//   input field that is not pressed;
// - move: OnPointerEnter/OnPointerExit as the target under the pointer changes; once a pressed
//   pointer has moved 8 reference pixels, OnBeginDrag (at the press position, so a drag follows
//   from the grab point) and OnDrag from then on;
// - release: OnPointerUp on the pressed handler, OnEndDrag after a drag, and OnPointerClick when
//   no drag happened and the release is over the handler that was pressed;
// - wheel: OnScroll on the handler above the topmost target under the pointer.
// Events bubble from the hit object up to the first object with a component that answers them.

#include <vector>

#include "platform/engine/Input.h"

namespace Platform {

class Engine;
class GameObject;
class SceneView;

class PointerDispatcher {
  public:
    static constexpr float kDragThreshold = 8;

    PointerDispatcher(Engine& engine, SceneView& view) : engine_(engine), view_(view) {}
    // Delivers one raw pointer input.
    void Deliver(const RawInput& in);
    // Forgets an object that is being destroyed.
    void Forget(const GameObject* o);

  private:
    struct State {
        int id = 0;
        bool down = false;
        bool dragging = false;
        PointerButton button = PointerButton::Primary;
        Vec2 pressPosition, last;
        int modifiers = 0;  // held when the pointer went down
        GameObject* downHandler = nullptr;
        GameObject* clickHandler = nullptr;
        GameObject* dragHandler = nullptr;
        GameObject* hovered = nullptr;
    };
    State& StateFor(int id);
    void Hover(State& s, GameObject* hit, const PointerEvent& ev);
    // The steps of a delivery: a wheel turn, a press, a move and a release of a pointer.
    void Scroll(const RawInput& in);
    void Press(State& s, const RawInput& in, GameObject* hit, PointerEvent& ev);
    void Move(State& s, GameObject* hit, const PointerEvent& ev);
    void Release(State& s, const RawInput& in, GameObject* hit, const PointerEvent& ev);
    // True once the pressed pointer is a drag: already, or now that it has moved
    // kDragThreshold from its press (the drag's start is sent then).
    static bool DragStarted(State& s, const PointerEvent& ev);
    static GameObject* HandlerFor(GameObject* hit, unsigned mask);
    static void Send(GameObject* handler, unsigned mask, PointerEvent ev);

    Engine& engine_;
    SceneView& view_;
    std::vector<State> states_;
};

}  // namespace Platform
