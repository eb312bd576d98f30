/*
 * Fills in zeroed SDL_Event records and queues them through Push, which throws when SDL reports an
 * error. Nothing is delivered at once: the events wait in SDL's queue until the program polls it.
 * Field values are chosen to get past SdlInput's filters, and PushKey takes its SDL code from the
 * table that later turns it back into the engine key.
 */
#include "platform/sdl/SdlEvents.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/sdl/SdlInput.h"

namespace Platform {
namespace {

void Push(SDL_Event& e) {
    // SDL returns 0 when an event filter drops the event; that is not an error here, only a
    // negative result is.
    if (SDL_PushEvent(&e) < 0)
        throw std::runtime_error(std::string("cannot push an SDL event: ") + SDL_GetError());
}

Uint8 SdlButton(PointerButton b) {
    switch (b) {
        case PointerButton::Secondary:
            return SDL_BUTTON_RIGHT;
        case PointerButton::Middle:
            return SDL_BUTTON_MIDDLE;
        case PointerButton::Primary:
            break;
    }
    return SDL_BUTTON_LEFT;
}

}  // namespace

void SdlEvents::PushMouseButton(uint32_t windowId, Vec2 point, bool down, PointerButton button) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId;
    // Must differ from SDL_TOUCH_MOUSEID, or SdlInput would drop the event as made up from a
    // touch.
    e.button.which = 0;
    e.button.button = SdlButton(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(point.x);
    e.button.y = static_cast<Sint32>(point.y);
    Push(e);
}

void SdlEvents::PushMouseMotion(uint32_t windowId, Vec2 point, bool primaryHeld) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId;
    e.motion.which = 0;
    // SdlInput goes by the presses it has delivered, not by this mask, so a drag needs
    // PushMouseButton first.
    e.motion.state = primaryHeld ? SDL_BUTTON_LMASK : 0;
    e.motion.x = static_cast<Sint32>(point.x);
    e.motion.y = static_cast<Sint32>(point.y);
    Push(e);
}

void SdlEvents::PushMouseWheel(uint32_t windowId, Vec2 point, float notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = windowId;
    e.wheel.which = 0;
    // The cast drops the fraction: 0.5 notches give y 0 and preciseY 0.5, and SdlInput reads
    // preciseY.
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = static_cast<Sint32>(point.x);
    e.wheel.mouseY = static_cast<Sint32>(point.y);
    Push(e);
}

void SdlEvents::PushFinger(uint32_t windowId, int64_t fingerId, Vec2 point, FingerPhase phase) {
    SDL_Event e{};
    e.type = phase == FingerPhase::Down   ? SDL_FINGERDOWN
             : phase == FingerPhase::Move ? SDL_FINGERMOTION
                                          : SDL_FINGERUP;
    // Any id but SDL_MOUSE_TOUCHID would do; SdlInput ignores touches under that one.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = point.x;
    e.tfinger.y = point.y;
    e.tfinger.pressure = phase == FingerPhase::Up ? 0.0f : 1.0f;
    e.tfinger.windowID = windowId;
    Push(e);
}

void SdlEvents::PushText(uint32_t windowId, const std::string& utf8) {
    constexpr size_t kRoom = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;  // bytes per event, less the end
    size_t at = 0;
    while (at < utf8.size()) {
        // The cut falls before end. With two-byte characters and 31 bytes of room, byte 31 is the
        // second half of a character, so end steps back to 30 and the event takes 15 whole
        // characters.
        size_t end = std::min(utf8.size(), at + kRoom);
        // Never split a character: step back over continuation bytes.
        while (end < utf8.size() && end > at &&
               (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            --end;
        // Without this a long run of continuation bytes would leave end at at, and the loop would
        // never advance.
        if (end == at) end = std::min(utf8.size(), at + kRoom);  // not UTF-8: split anyway
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = windowId;
        // At most kRoom bytes are copied into a zeroed event, so the terminating zero is already
        // in place.
        std::memcpy(e.text.text, utf8.data() + at, end - at);
        Push(e);
        at = end;
    }
}

void SdlEvents::PushPhoneBack(uint32_t windowId) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = windowId;
    e.key.state = SDL_PRESSED;
    // Set directly, because PushKey with kKeyEscape would send SDLK_ESCAPE, the first match in the
    // table.
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    Push(e);
}

void SdlEvents::PushKey(uint32_t windowId, int key) {
    const SDL_Keycode code = SdlInput::SdlKeyFor(key);
    // Thrown before anything is queued, so an unknown key leaves the queue as it was.
    if (code == 0) throw std::invalid_argument("no SDL key for engine key " + std::to_string(key));
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = windowId;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = code;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    // The left-hand keys stand for both sides: KeyWithModifiers tests masks that cover left and
    // right.
    e.key.keysym.mod = static_cast<Uint16>((HasModifiers(key, kModShift) ? KMOD_LSHIFT : 0) |
                                           (HasModifiers(key, kModCtrl) ? KMOD_LCTRL : 0));
    Push(e);
}

void SdlEvents::PushWindowChange(uint32_t windowId, WindowChange change) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId;
    e.window.event =
        change == WindowChange::Minimized ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
    Push(e);
}

void SdlEvents::PushAppChange(AppChange change) {
    SDL_Event e{};
    e.type = change == AppChange::WillEnterBackground  ? SDL_APP_WILLENTERBACKGROUND
             : change == AppChange::DidEnterForeground ? SDL_APP_DIDENTERFOREGROUND
                                                       : SDL_APP_TERMINATING;
    Push(e);
}

void SdlEvents::PushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
}

void SdlEvents::ParkSystemPointer() {
    SDL_WarpMouseGlobal(0, 0);  // nothing to move on a virtual driver
    // Pumping brings the warp's own motion into the queue, where the flush can drop it. The flush
    // takes pushed motions too, so park the pointer before pushing any.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_MOUSEMOTION);
}

}  // namespace Platform
