/*
 * Turns one SDL event at a time into calls on the engine's Input and tells the caller, as an
 * AppEvent, what the event means for the application. Translate picks the route by event type:
 * mouse and touch events pass through a private handler to the shared pointers_, while text and
 * keys go straight to Input. Window, app and render events leave Input alone and only give a
 * return value. The key conversions keep no state and read one table in both directions.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

namespace Platform {
namespace {

struct KeyPair {
    SDL_Keycode sdl;
    int key;
};
// Both lookups take the first match from the top, so where two SDL keys share an engine key the
// order decides the way back: kKeyReturn gives SDLK_RETURN, not SDLK_KP_ENTER, and kKeyEscape
// gives SDLK_ESCAPE, not SDLK_AC_BACK.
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
    // Lower case only: SDL names a letter key by its unshifted character and reports Shift apart,
    // so 'A' is no key here and ends as 0.
    return (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9');
}

// The engine's button for an SDL mouse button.
bool ButtonFromSdl(Uint8 sdl, PointerButton& button) {
    // button is written only when the result is true; MouseButton passes it uninitialised and must
    // not read it after false.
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
    return true;
}

// SDL also sends SHOWN when a window first appears, so a Resume can come with no Pause before it.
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
    // SDLK_F5 is SDLK_F1 + 4 and so becomes kKeyF1 + 4.
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return kKeyF1 + (sdlKey - SDLK_F1);
    for (const KeyPair& k : kKeys)
        if (k.sdl == sdlKey) return k.key;
    return 0;
}

// The bits are added to the key's own int, so a key of 0 gives the modifiers alone, as MouseButton
// needs.
int SdlInput::KeyWithModifiers(int key, uint16_t sdlMod) {
    if (sdlMod & KMOD_SHIFT) key |= kModShift;
    if (sdlMod & (KMOD_CTRL | KMOD_GUI)) key |= kModCtrl;
    return key;
}

int32_t SdlInput::SdlKeyFor(int key) {
    // Modifier bits left in the key would make every comparison below miss.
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
            // Key 0 is dropped. Repeats are not filtered, so a held key presses again each time
            // SDL repeats it.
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
    if (!ButtonFromSdl(e.button.button, button)) return;
    const Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
    // SDL's button event carries no modifiers, so they are read from the keyboard state at the
    // time of translation.
    if (e.type == SDL_MOUSEBUTTONDOWN)
        pointers_.MousePress(input, box, p, button, KeyWithModifiers(0, SDL_GetModState()));
    else
        pointers_.MouseRelease(input, box, p, button);
}

void SdlInput::MouseMotion(const SDL_Event& e, Input& input, const Letterbox& box) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return;
    pointers_.MouseMove(input, box,
                        {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
}

void SdlInput::MouseWheel(const SDL_Event& e, Input& input, const Letterbox& box) {
    if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
    float notches = e.wheel.preciseY;
    // A flipped wheel reports the opposite sign; -1.5 becomes 1.5, so positive stays away from the
    // user.
    if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    pointers_.MouseWheel(input, box,
                         {static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)},
                         notches);
}

void SdlInput::Touch(const SDL_Event& e, Input& input, const Letterbox& box, Vec2 windowSize) {
    if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse itself is handled
    // On a window 800 wide, a touch at x 0.25 lands at 200, the same units as mouse positions, so
    // one box serves both.
    const Vec2 p{e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y};
    const int64_t finger = e.tfinger.fingerId;
    if (e.type == SDL_FINGERDOWN)
        pointers_.TouchPress(input, box, finger, p);
    else if (e.type == SDL_FINGERMOTION)
        pointers_.TouchMove(input, box, finger, p);
    else
        pointers_.TouchRelease(input, box, finger, p);
}

}  // namespace Platform
