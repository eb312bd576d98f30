#pragma once
// What a pointer handler learns about the press, release, click, leave, drag or wheel turn it
// receives.

#include "platform/engine/Vec3.h"

namespace Platform {

class GameObject;

enum class PointerButton { Primary, Secondary, Middle };

// Which pointer hooks a component answers; the dispatcher bubbles an event up the hierarchy to
// the first object with a component that answers it.
enum PointerMask : unsigned {
    kPointerNone = 0,
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kPointerClick = 1u << 2,
    kPointerEnter = 1u << 3,
    kPointerExit = 1u << 4,
    kPointerBeginDrag = 1u << 5,
    kPointerDrag = 1u << 6,
    kPointerEndDrag = 1u << 7,
    kPointerScroll = 1u << 8,
};

struct PointerEvent {
    int pointerId = 0;                              // 0 the mouse, touches from 1
    PointerButton button = PointerButton::Primary;  // touches are primary
    Vec2 position;                 // screen position in reference pixels, origin bottom-left, y up
    Vec2 pressPosition;            // where this pointer went down
    Vec2 delta;                    // movement since the previous event of this pointer
    GameObject* target = nullptr;  // the object whose component receives the event
    float scroll = 0;              // a wheel turn: notches, positive away from the user (up)
    int modifiers = 0;  // the modifier keys held when this pointer went down (kModShift, kModCtrl)
};

}  // namespace Platform
