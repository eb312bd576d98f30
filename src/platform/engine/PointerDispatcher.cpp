/*
 * Turns raw pointer input into enter, exit, down, up, click, drag and scroll calls on components.
 * Deliver finds the pointer's State, builds the event, looks up the object under the position and
 * passes all three to Press, Move or Release; wheel input takes a separate path without a State. A
 * press fixes the handlers that its later drag, release and click go to, and the State keeps them
 * until the matching release. Forget must be told of an object that goes away, since the States
 * hold plain pointers.
 */
#include "platform/engine/PointerDispatcher.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SceneView.h"

namespace Platform {

PointerDispatcher::State& PointerDispatcher::StateFor(int id) {
    for (auto& s : states_)
        if (s.id == id) return s;
    states_.push_back({});
    states_.back().id = id;
    return states_.back();
}

// Walks from the hit object up through its parents to the nearest one with an enabled component
// that takes at least one event of the mask. A press on a label inside a button thus reaches the
// button. A null hit gives nullptr.
GameObject* PointerDispatcher::HandlerFor(GameObject* hit, unsigned mask) {
    for (GameObject* o = hit; o; o = o->parent()) {
        for (int i = 0; i < o->ComponentCount(); ++i) {
            const Component* c = o->GetComponentAt(i);
            if (c->enabled() && (c->PointerEvents() & mask)) return o;
        }
    }
    return nullptr;
}

// Takes the event by value, so that setting the target leaves the caller's copy alone. The mask
// must be a single event here: the switch matches it whole, so a combination that HandlerFor
// accepts would call nothing.
void PointerDispatcher::Send(GameObject* handler, unsigned mask, PointerEvent ev) {
    if (!handler) return;
    ev.target = handler;
    // By index: a handler may add components.
    for (int i = 0; i < handler->ComponentCount(); ++i) {
        Component* c = handler->GetComponentAt(i);
        if (!c->enabled() || !(c->PointerEvents() & mask)) continue;
        switch (mask) {
            case kPointerDown:
                Engine::Guard("OnPointerDown", c, [&] { c->OnPointerDown(ev); });
                break;
            case kPointerUp:
                Engine::Guard("OnPointerUp", c, [&] { c->OnPointerUp(ev); });
                break;
            case kPointerClick:
                Engine::Guard("OnPointerClick", c, [&] { c->OnPointerClick(ev); });
                break;
            case kPointerEnter:
                Engine::Guard("OnPointerEnter", c, [&] { c->OnPointerEnter(ev); });
                break;
            case kPointerExit:
                Engine::Guard("OnPointerExit", c, [&] { c->OnPointerExit(ev); });
                break;
            case kPointerBeginDrag:
                Engine::Guard("OnBeginDrag", c, [&] { c->OnBeginDrag(ev); });
                break;
            case kPointerDrag:
                Engine::Guard("OnDrag", c, [&] { c->OnDrag(ev); });
                break;
            case kPointerEndDrag:
                Engine::Guard("OnEndDrag", c, [&] { c->OnEndDrag(ev); });
                break;
            case kPointerScroll:
                Engine::Guard("OnScroll", c, [&] { c->OnScroll(ev); });
                break;
            default:
                break;
        }
    }
}

void PointerDispatcher::Hover(State& s, GameObject* hit, const PointerEvent& ev) {
    GameObject* now = HandlerFor(hit, kPointerEnter | kPointerExit);
    // Moving between children of one handler ends here, so it gets no exit and enter in between.
    if (now == s.hovered) return;
    GameObject* old = s.hovered;
    s.hovered = now;
    Send(old, kPointerExit, ev);
    Send(now, kPointerEnter, ev);
}

void PointerDispatcher::Deliver(const RawInput& in) {
    if (in.kind == RawInput::Kind::Scroll) {
        Scroll(in);
        return;
    }
    State& s = StateFor(in.pointerId);
    PointerEvent ev;
    ev.pointerId = in.pointerId;
    // A move is queued without a real button, so it reports the one stored at the last press.
    ev.button = in.kind == RawInput::Kind::PointerMove ? s.button : in.button;
    ev.position = in.position;
    ev.pressPosition = s.down ? s.pressPosition : in.position;
    // Needs the previous position, so s.last is updated only afterwards: from (100, 50) to (103,
    // 54) the delta is (3, 4).
    ev.delta = {in.position.x - s.last.x, in.position.y - s.last.y};
    // Only the first press sets the modifiers. Moves and releases carry none of their own, so the
    // whole drag or click reports those held at the press.
    if (in.kind == RawInput::Kind::PointerDown && !s.down) s.modifiers = in.key;
    ev.modifiers = s.modifiers;
    s.last = in.position;
    GameObject* hit = view_.PointerTarget(engine_.scene(), in.position);
    switch (in.kind) {
        case RawInput::Kind::PointerDown:
            Press(s, in, hit, ev);
            break;
        case RawInput::Kind::PointerMove:
            Move(s, hit, ev);
            break;
        case RawInput::Kind::PointerUp:
            Release(s, in, hit, ev);
            break;
        default:
            break;
    }
}

void PointerDispatcher::Scroll(const RawInput& in) {
    PointerEvent ev;
    ev.pointerId = in.pointerId;
    ev.position = ev.pressPosition = in.position;
    ev.scroll = in.scroll;
    Send(HandlerFor(view_.PointerTarget(engine_.scene(), in.position), kPointerScroll),
         kPointerScroll, ev);
}

void PointerDispatcher::Press(State& s, const RawInput& in, GameObject* hit, PointerEvent& ev) {
    if (s.down) return;  // a second button while one is held is ignored
    // Focus is dropped unless the press lands on the focused component's object or below it. This
    // comes before the down event, so a focus set by a handler of this press stays.
    if (Component* f = engine_.focused(); f && !(hit && hit->IsUnder(f->gameObject())))
        engine_.SetFocus(nullptr);
    // A touch may press without an earlier move; this way its enter still comes before its down.
    Hover(s, hit, ev);
    s.down = true;
    s.dragging = false;
    s.button = in.button;
    s.pressPosition = in.position;
    // The three are looked up separately and may be different objects: in a list of buttons, the
    // button can take the click and the list the drag.
    s.downHandler = HandlerFor(hit, kPointerDown);
    s.clickHandler = HandlerFor(hit, kPointerClick);
    s.dragHandler = HandlerFor(hit, kPointerBeginDrag | kPointerDrag);
    ev.pressPosition = in.position;
    Send(s.downHandler, kPointerDown, ev);
}

// Returns whether a drag is under way, starting it once the straight distance from the press
// reaches kDragThreshold: 3 across and 4 up count as 5.
bool PointerDispatcher::DragStarted(State& s, const PointerEvent& ev) {
    if (s.dragging) return true;
    const float dx = ev.position.x - s.pressPosition.x;
    const float dy = ev.position.y - s.pressPosition.y;
    if (std::sqrt(dx * dx + dy * dy) < kDragThreshold) return false;
    s.dragging = true;
    PointerEvent begin = ev;
    // The drag begins where the press was, so the handler does not lose the distance covered
    // before the threshold.
    begin.position = s.pressPosition;
    Send(s.dragHandler, kPointerBeginDrag, begin);
    return true;
}

void PointerDispatcher::Move(State& s, GameObject* hit, const PointerEvent& ev) {
    Hover(s, hit, ev);
    // DragStarted comes last because it can start the drag and send its begin event. Without a
    // drag handler no drag starts, so a pointer that wandered can still click.
    if (!s.down || !s.dragHandler || !DragStarted(s, ev)) return;
    Send(s.dragHandler, kPointerDrag, ev);
}

void PointerDispatcher::Release(State& s, const RawInput& in, GameObject* hit,
                                const PointerEvent& ev) {
    if (!s.down || in.button != s.button) return;
    // A release far enough from the press is a drag even without a move in between.
    if (!s.dragging && s.dragHandler && DragStarted(s, ev)) Send(s.dragHandler, kPointerDrag, ev);
    s.down = false;
    // The up event comes first, then either the end of the drag or a click, never both. A click
    // also needs the release to be over the same click handler as the press.
    Send(s.downHandler, kPointerUp, ev);
    if (s.dragging)
        Send(s.dragHandler, kPointerEndDrag, ev);
    else if (s.clickHandler && HandlerFor(hit, kPointerClick) == s.clickHandler)
        Send(s.clickHandler, kPointerClick, ev);
    s.dragging = false;
    s.downHandler = s.clickHandler = s.dragHandler = nullptr;
    if (in.pointerId > 0) Hover(s, nullptr, ev);  // a lifted finger hovers nothing
}

// Compares addresses only and clears exact matches, so each object of a subtree needs its own
// call. Send skips a null handler, so a press or drag on a forgotten object ends without further
// events to it.
void PointerDispatcher::Forget(const GameObject* o) {
    for (auto& s : states_) {
        for (GameObject** p : {&s.downHandler, &s.clickHandler, &s.dragHandler, &s.hovered})
            if (*p == o) *p = nullptr;
    }
}

}  // namespace Platform
