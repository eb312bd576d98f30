#pragma once
// WebInput: the page's touches, mouse, wheel and keys as the engine's raw input, through
// emscripten's HTML5 callbacks on the canvas. Positions come in CSS pixels of the canvas and are
// go through the backends' one PointerTranslator, as on the desktop (what lands where, which
// pointer is which, each mouse button held on its own); the mouse events a browser makes up from
// touches are not delivered. Internal to the web backend.

#include <functional>

#include "platform/backend/Letterbox.h"
#include "platform/backend/PointerTranslator.h"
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

    // Browser callbacks (public for the C callbacks); positions in CSS pixels of the canvas.
    void MousePress(Vec2 css, PointerButton button, int modifiers = 0) {
        pointers_.MousePress(input_, box_(), css, button, modifiers);
    }
    void MouseRelease(Vec2 css, PointerButton button) {
        pointers_.MouseRelease(input_, box_(), css, button);
    }
    void MouseMove(Vec2 css) { pointers_.MouseMove(input_, box_(), css); }
    void Wheel(Vec2 css, float notches) { pointers_.MouseWheel(input_, box_(), css, notches); }
    void TouchPress(long touch, Vec2 css) { pointers_.TouchPress(input_, box_(), touch, css); }
    void TouchMove(long touch, Vec2 css) { pointers_.TouchMove(input_, box_(), touch, css); }
    void TouchRelease(long touch, Vec2 css) { pointers_.TouchRelease(input_, box_(), touch, css); }
    Input& input() { return input_; }

  private:
    Input& input_;
    std::function<Letterbox()> box_;
    PointerTranslator pointers_;
};

}  // namespace Platform
