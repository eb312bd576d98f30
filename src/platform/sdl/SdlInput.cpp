#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

namespace Platform {
namespace {

struct KeyPair {
    SDL_Keycode sdl;
    int key;
};
constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, kKeyBackspace},
    {SDLK_RETURN, kKeyReturn},
    {SDLK_KP_ENTER, kKeyReturn},
    {SDLK_DELETE, kKeyDelete},
    {SDLK_LEFT, kKeyLeft},
    {SDLK_RIGHT, kKeyRight},
    {SDLK_HOME, kKeyHome},
    {SDLK_END, kKeyEnd},
    {SDLK_TAB, kKeyTab},
    {SDLK_ESCAPE, kKeyEscape},
    {SDLK_UP, kKeyUp},
    {SDLK_DOWN, kKeyDown},
    {SDLK_PAGEUP, kKeyPageUp},
    {SDLK_PAGEDOWN, kKeyPageDown},
    {SDLK_SLASH, '/'},
    {SDLK_AC_BACK, kKeyEscape},  // a phone's back button
};

// Letters and digits are their own codes in both; F1 to F12 follow one another in both.
bool IsLetterOrDigit(int32_t code) {
    return (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9');
}

// The engine's button for an SDL mouse button, and the bit that tracks its press.
bool ButtonFromSdl(Uint8 sdl, PointerButton& button, unsigned& bit) {
    switch (sdl) {
        case SDL_BUTTON_LEFT:
            button = PointerButton::Primary;
            break;
        case SDL_BUTTON_RIGHT:
            button = PointerButton::Secondary;
            break;
        case SDL_BUTTON_MIDDLE:
            button = PointerButton::Middle;
            break;
        default:
            return false;  // side buttons have no meaning here
    }
    bit = 1u << sdl;
    return true;
}

SdlInput::AppEvent WindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            return SdlInput::AppEvent::Pause;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            return SdlInput::AppEvent::Resume;
        default:
            return SdlInput::AppEvent::None;
    }
}

}  // namespace

int SdlInput::KeyFromSdl(int32_t sdlKey) {
    if (IsLetterOrDigit(sdlKey)) return sdlKey;
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return kKeyF1 + (sdlKey - SDLK_F1);
    for (const KeyPair& k : kKeys)
        if (k.sdl == sdlKey) return k.key;
    return 0;
}

int SdlInput::KeyWithModifiers(int key, uint16_t sdlMod) {
    if (sdlMod & KMOD_SHIFT) key |= kModShift;
    if (sdlMod & (KMOD_CTRL | KMOD_GUI)) key |= kModCtrl;
    return key;
}

int32_t SdlInput::SdlKeyFor(int key) {
    key = KeyOf(key);
    if (IsLetterOrDigit(key)) return key;
    if (key >= kKeyF1 && key < kKeyF1 + 12) return SDLK_F1 + (key - kKeyF1);
    for (const KeyPair& k : kKeys)
        if (k.key == key) return k.sdl;
    return 0;
}

SdlInput::AppEvent SdlInput::Translate(const SDL_Event& e, Input& input, const Letterbox& box,
                                       Vec2 windowSize) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            MouseButton(e, input, box);
            break;
        case SDL_MOUSEMOTION:
            MouseMotion(e, input, box);
            break;
        case SDL_MOUSEWHEEL:
            MouseWheel(e, input, box);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            Touch(e, input, box, windowSize);
            break;
        case SDL_TEXTINPUT:
            input.TypeText(e.text.text);
            break;
        case SDL_KEYDOWN:
            if (const int key = KeyFromSdl(e.key.keysym.sym))
                input.PressKey(KeyWithModifiers(key, e.key.keysym.mod));
            break;
        case SDL_WINDOWEVENT:
            return WindowEvent(e.window);
        case SDL_APP_WILLENTERBACKGROUND:
            return AppEvent::Pause;
        case SDL_APP_DIDENTERFOREGROUND:
            return AppEvent::Resume;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return AppEvent::Quit;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            return AppEvent::DeviceReset;
        default:
            break;
    }
    return AppEvent::None;
}

void SdlInput::MouseButton(const SDL_Event& e, Input& input, const Letterbox& box) {
    if (e.button.which == SDL_TOUCH_MOUSEID) return;  // the touch itself is handled
    PointerButton button;
    unsigned bit = 0;
    if (!ButtonFromSdl(e.button.button, button, bit)) return;
    const Vec2 p =
        box.ToReference({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        if (!box.OnScreen(p)) return;
        mouseDelivered_ |= bit;
        input.PointerDown(p, button, 0, KeyWithModifiers(0, SDL_GetModState()));
    } else if (mouseDelivered_ & bit) {
        mouseDelivered_ &= ~bit;
        input.PointerUp(box.ClampToScreen(p), button, 0);
    }
}

void SdlInput::MouseMotion(const SDL_Event& e, Input& input, const Letterbox& box) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return;
    const Vec2 p =
        box.ToReference({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
    if (mouseDelivered_ || box.OnScreen(p)) input.PointerMove(box.ClampToScreen(p), 0);
}

void SdlInput::MouseWheel(const SDL_Event& e, Input& input, const Letterbox& box) {
    if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
    float notches = e.wheel.preciseY;
    if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    const Vec2 p =
        box.ToReference({static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)});
    if (notches != 0 && box.OnScreen(p)) input.Scroll(p, notches);
}

SdlInput::Finger* SdlInput::FindFinger(int64_t sdlId) {
    for (Finger& f : fingers_)
        if (f.sdlId == sdlId) return &f;
    return nullptr;
}

void SdlInput::Touch(const SDL_Event& e, Input& input, const Letterbox& box, Vec2 windowSize) {
    if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse itself is handled
    const Vec2 p = box.ToReference({e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y});
    Finger* f = FindFinger(e.tfinger.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        if (!f) {
            // The smallest pointer number not in use, from 1.
            int id = 1;
            while (std::any_of(fingers_.begin(), fingers_.end(),
                               [&](const Finger& g) { return g.id == id; }))
                ++id;
            fingers_.push_back({e.tfinger.fingerId, id, false});
            f = &fingers_.back();
        }
        f->delivered = box.OnScreen(p);
        if (f->delivered) input.PointerDown(p, PointerButton::Primary, f->id);
        return;
    }
    if (!f) return;
    if (e.type == SDL_FINGERMOTION) {
        if (f->delivered) input.PointerMove(box.ClampToScreen(p), f->id);
        return;
    }
    if (f->delivered) input.PointerUp(box.ClampToScreen(p), PointerButton::Primary, f->id);
    std::erase_if(fingers_, [&](const Finger& g) { return g.sdlId == e.tfinger.fingerId; });
}

}  // namespace Platform
