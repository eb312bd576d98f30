/*
 * Passes the browser's mouse, wheel, touch and key events on to the engine. The constructor
 * registers the C callbacks with this as their user data, and each callback casts that pointer
 * back to the WebInput. Pointer events then go through its press, move, release and wheel methods,
 * while keys go straight to input(). A callback's result tells the browser whether to drop its own
 * default action (EM_TRUE) or carry on with it (EM_FALSE).
 */
#include "platform/web/WebInput.h"

#include <emscripten/html5.h>

#include <cstring>

namespace Platform {
namespace {

constexpr const char* kCanvas = "#canvas";

struct KeyName {
    const char* name;
    int key;
};
// Names are compared exactly, so the letter needs both cases: the browser reports "P" when Shift
// or Caps Lock is on.
constexpr KeyName kKeys[] = {
    {"Backspace", kKeyBackspace},
    {"Tab", kKeyTab},
    {"Enter", kKeyReturn},
    {"Delete", kKeyDelete},
    {"ArrowLeft", kKeyLeft},
    {"ArrowRight", kKeyRight},
    {"Home", kKeyHome},
    {"End", kKeyEnd},
    {"Escape", kKeyEscape},
    {"p", kKeyP},
    {"P", kKeyP},
};

// False for further buttons, such as a mouse's side buttons, with out left as it was; the callers
// then queue neither a press nor a release.
bool ButtonFromBrowser(unsigned short button, PointerButton& out) {
    switch (button) {
        case 0:
            out = PointerButton::Primary;
            return true;
        case 1:
            out = PointerButton::Middle;
            return true;
        case 2:
            out = PointerButton::Secondary;
            return true;
        default:
            return false;
    }
}

// The mouse is pointer 0 whatever the button; each button is held on its own.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto* in = static_cast<WebInput*>(data);
    const Vec2 p{static_cast<float>(e->targetX), static_cast<float>(e->targetY)};
    PointerButton button = PointerButton::Primary;
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            // The Command key of a Mac (metaKey) counts as Ctrl.
            if (ButtonFromBrowser(e->button, button))
                in->MousePress(
                    p, button,
                    (e->shiftKey ? kModShift : 0) | (e->ctrlKey || e->metaKey ? kModCtrl : 0));
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (ButtonFromBrowser(e->button, button)) in->MouseRelease(p, button);
            return EM_TRUE;
        default:
            in->MouseMove(p);
            return EM_FALSE;
    }
}

// A wheel turn as notches, positive turned away from the user as on the desktop: the browser
// counts down the page in pixels (about 100 a notch), lines (3 a notch) or pages.
EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* data) {
    auto* in = static_cast<WebInput*>(data);
    double perNotch = 100;
    if (e->deltaMode == DOM_DELTA_LINE) perNotch = 3;
    if (e->deltaMode == DOM_DELTA_PAGE) perNotch = 1;
    const Vec2 p{static_cast<float>(e->mouse.targetX), static_cast<float>(e->mouse.targetY)};
    // The browser's deltaY grows down the page, hence the minus: 6 lines down give -2 notches, 50
    // pixels up give 0.5. Fractions are passed on unrounded.
    in->Wheel(p, static_cast<float>(-e->deltaY / perNotch));
    return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto* in = static_cast<WebInput*>(data);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event also lists fingers that are merely still down. Without this test, lifting one
        // of two fingers would release both.
        if (!t.isChanged) continue;
        const Vec2 p{static_cast<float>(t.targetX), static_cast<float>(t.targetY)};
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
            in->TouchPress(t.identifier, p);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
            in->TouchMove(t.identifier, p);
        else
            in->TouchRelease(t.identifier, p);  // lifted or cancelled
    }
    return EM_TRUE;  // no made-up mouse events, no scrolling or zooming of the page
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* data) {
    auto* in = static_cast<WebInput*>(data);
    // Combinations with these keys stay with the browser and its own shortcuts; the engine gets
    // neither a key nor text.
    if (e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;
    const bool shortcut = std::strcmp(e->key, "p") == 0 || std::strcmp(e->key, "P") == 0;
    if (const int key = WebInput::KeyFromName(e->key)) {
        in->input().PressKey(key | (e->shiftKey ? kModShift : 0));
        // P is both a key and a letter, so it goes on to be typed as well: Shift+P queues kKeyP
        // with kModShift, then the text "P".
        if (!shortcut) return EM_TRUE;
    }
    // A key that types one character (its name is that character).
    const size_t length = std::strlen(e->key);
    // Names are UTF-8, so a single character is one byte, or up to four starting with a lead byte
    // of 0xC0 or more. "é" (0xC3 0xA9) passes; "F5" and "Shift" start with an ASCII byte and fail.
    // The cast matters where char is signed, as 0xC3 would compare as negative.
    const bool oneCharacter =
        length > 0 && (length == 1 || (static_cast<unsigned char>(e->key[0]) >= 0xC0 &&
                                       length <= 4 && std::strchr(e->key, ' ') == nullptr));
    if (oneCharacter) in->input().TypeText(e->key);
    // Space would otherwise scroll the page.
    return e->key[0] == ' ' ? EM_TRUE : EM_FALSE;
}

}  // namespace

WebInput::WebInput(Input& input, std::function<Letterbox()> box)
    : input_(input), box_(std::move(box)) {
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    // Release and move are heard on the whole document, so a drag that leaves the canvas still
    // moves and ends. Touches need no such care: the browser keeps sending them to the element
    // they began on.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, OnWheel);
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    // Keys reach the window after the page's hidden text input (index.html) has seen them: it
    // keeps those that edit its own text.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
}

// A null callback removes the handler, so each target here must match the constructor's. One left
// registered would be called with a pointer to a destroyed object.
WebInput::~WebInput() {
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
}

int WebInput::KeyFromName(const char* name) {
    for (const KeyName& k : kKeys)
        if (std::strcmp(k.name, name) == 0) return k.key;
    return 0;
}

}  // namespace Platform
