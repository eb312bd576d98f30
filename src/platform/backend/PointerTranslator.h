#pragma once
// PointerTranslator: a backend's raw mouse and touch events as the engine's pointer input, the
// same for every backend. Positions come in window pixels (origin top left, y down) and are
// undone from the letterbox into reference pixels. A press off the screen reaches nothing (nor
// does its release); moves and releases of a press are kept on the screen's edge; a wheel turn
// reaches what lies under the pointer. The mouse is pointer 0 and each of its buttons is held on
// its own: "press left, press right, release right, release left" releases both. Touches are
// pointers 1, 2, ... (the smallest free number) while their finger is down; a finger's id is the
// backend's own.

#include <cstdint>
#include <vector>

#include "platform/backend/Letterbox.h"
#include "platform/engine/Input.h"

namespace Platform {

class PointerTranslator {
  public:
    // A press, with the modifier keys held (kModShift, kModCtrl).
    void MousePress(Input& input, const Letterbox& box, Vec2 window, PointerButton button,
                    int modifiers = 0);
    void MouseRelease(Input& input, const Letterbox& box, Vec2 window, PointerButton button);
    void MouseMove(Input& input, const Letterbox& box, Vec2 window);
    void MouseWheel(Input& input, const Letterbox& box, Vec2 window, float notches);

    void TouchPress(Input& input, const Letterbox& box, int64_t finger, Vec2 window);
    void TouchMove(Input& input, const Letterbox& box, int64_t finger, Vec2 window);
    // The finger's last event: lifted, or taken away by the system (a cancelled touch).
    void TouchRelease(Input& input, const Letterbox& box, int64_t finger, Vec2 window);

  private:
    struct Finger {
        int64_t backendId;
        int pointer;
        bool delivered;  // its press landed on the screen
    };
    static unsigned BitOf(PointerButton button) { return 1u << static_cast<unsigned>(button); }
    Finger* FindFinger(int64_t backendId);

    unsigned mouseHeld_ = 0;  // per button: its press landed on the screen
    std::vector<Finger> fingers_;
};

}  // namespace Platform
