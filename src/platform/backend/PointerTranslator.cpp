/*
 * Turns mouse and touch events in window pixels into pointer events in reference pixels. A press
 * is passed on only when it lands on the screen, and the record it leaves (a bit in mouseHeld_, or
 * a finger's delivered flag) decides whether its release follows. The mouse is pointer 0 and
 * fingers count from 1, so they never share a number.
 */
#include "platform/backend/PointerTranslator.h"

#include <algorithm>

namespace Platform {

void PointerTranslator::MousePress(Input& input, const Letterbox& box, Vec2 window,
                                   PointerButton button, int modifiers) {
    const Vec2 p = box.ToReference(window);
    if (!box.OnScreen(p)) return;
    mouseHeld_ |= BitOf(button);
    input.PointerDown(p, button, 0, modifiers);
}

void PointerTranslator::MouseRelease(Input& input, const Letterbox& box, Vec2 window,
                                     PointerButton button) {
    // The press was never passed on, so its release is dropped too.
    if (!(mouseHeld_ & BitOf(button))) return;
    mouseHeld_ &= ~BitOf(button);
    input.PointerUp(box.ClampToScreen(box.ToReference(window)), button, 0);
}

void PointerTranslator::MouseMove(Input& input, const Letterbox& box, Vec2 window) {
    const Vec2 p = box.ToReference(window);
    // A drag that leaves the screen goes on along its edge; with no button held, moves outside are
    // ignored.
    if (mouseHeld_ || box.OnScreen(p)) input.PointerMove(box.ClampToScreen(p), 0);
}

void PointerTranslator::MouseWheel(Input& input, const Letterbox& box, Vec2 window, float notches) {
    const Vec2 p = box.ToReference(window);
    if (notches != 0 && box.OnScreen(p)) input.Scroll(p, notches);
}

PointerTranslator::Finger* PointerTranslator::FindFinger(int64_t backendId) {
    for (Finger& f : fingers_)
        if (f.backendId == backendId) return &f;
    return nullptr;
}

void PointerTranslator::TouchPress(Input& input, const Letterbox& box, int64_t finger,
                                   Vec2 window) {
    Finger* f = FindFinger(finger);
    if (!f) {
        // The smallest pointer number not in use, from 1.
        int pointer = 1;
        // With pointers 1 and 3 in use, this stops at 2.
        while (std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const Finger& g) { return g.pointer == pointer; }))
            ++pointer;
        fingers_.push_back({finger, pointer, false});
        f = &fingers_.back();
    }
    const Vec2 p = box.ToReference(window);
    // A finger that lands off the screen stays listed and keeps its number, but its moves and
    // release are not passed on.
    f->delivered = box.OnScreen(p);
    if (f->delivered) input.PointerDown(p, PointerButton::Primary, f->pointer);
}

void PointerTranslator::TouchMove(Input& input, const Letterbox& box, int64_t finger, Vec2 window) {
    const Finger* f = FindFinger(finger);
    if (f && f->delivered)
        input.PointerMove(box.ClampToScreen(box.ToReference(window)), f->pointer);
}

void PointerTranslator::TouchRelease(Input& input, const Letterbox& box, int64_t finger,
                                     Vec2 window) {
    const Finger* f = FindFinger(finger);
    if (!f) return;
    if (f->delivered)
        input.PointerUp(box.ClampToScreen(box.ToReference(window)), PointerButton::Primary,
                        f->pointer);
    // Frees the number for a later finger. This comes last because erasing invalidates f.
    std::erase_if(fingers_, [&](const Finger& g) { return g.backendId == finger; });
}

}  // namespace Platform
