#pragma once
// WebInput: the page's touches, mouse, wheel and keys as the engine's raw input, through
// emscripten's HTML5 callbacks on the canvas. Positions come in CSS pixels of the canvas and are
// undone from the letterbox into reference pixels (origin bottom-left, y up). As on the desktop,
// a press on the bars reaches nothing (nor does its release); moves and releases of a press are
// kept on the screen's edge; a wheel turn scrolls what lies under the pointer. The mouse is
// pointer 0, touches are pointers 1, 2, ... in the order they land; the mouse events a browser
// makes up from touches are not delivered. Internal to the web backend.

#include <functional>
#include <vector>

#include "platform/backend/Letterbox.h"
#include "platform/engine/Input.h"

namespace Platform {

class WebInput {
  public:
    // Queues into input; box() tells where the reference screen lies, in CSS pixels.
    WebInput(Input& input, std::function<Letterbox()> box);
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;
    ~WebInput();

    // The engine key for a browser key name ("Enter", "ArrowLeft", ...), or 0.
    static int KeyFromName(const char* name);

    // Browser callbacks (public for the C callbacks).
    void Press(int id, Vec2 css, PointerButton button);
    void Move(int id, Vec2 css);
    void Release(int id, Vec2 css, PointerButton button);
    void Wheel(Vec2 css, float notches);
    int FingerFor(long browserId, bool create);
    void ForgetFinger(long browserId);
    Input& input() { return input_; }

  private:
    struct Finger {
        long browserId;
        int id;
    };
    Input& input_;
    std::function<Letterbox()> box_;
    std::vector<Finger> fingers_;
    std::vector<int> delivered_;  // pointers whose press landed on the reference screen
};

}  // namespace Platform
