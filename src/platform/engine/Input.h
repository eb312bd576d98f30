#pragma once
// The raw input a backend hands the engine: pointer presses, moves and releases in reference
// screen pixels (origin bottom-left, y up), turns of the mouse wheel, typed text and keys. The
// engine turns it into pointer events (press, release, click, enter, leave, drag) once, for every
// backend.

#include <string>
#include <vector>

#include "platform/engine/PointerEvent.h"

namespace Platform {

// Keys. Letters are their lower-case ASCII codes ('a' to 'z'), digits theirs ('0' to '9').
// A key press carries the modifiers held with it as bits above the key (kModShift, kModCtrl):
// PressKey('z' | kModCtrl) is Ctrl+Z. Ctrl stands for the platform's command key. Keys that
// no focused field takes are the screens' shortcuts (Escape, P, Ctrl+Z, ...).
enum Key : int {
    kKeyBackspace = 8,
    kKeyTab = 9,
    kKeyReturn = 13,
    kKeyEscape = 27,
    kKeyDelete = 127,
    kKeyLeft = 1001,
    kKeyRight = 1002,
    kKeyHome = 1003,
    kKeyEnd = 1004,
    kKeyUp = 1005,
    kKeyDown = 1006,
    kKeyPageUp = 1007,
    kKeyPageDown = 1008,
    kKeyF1 = 1011,  // F1 to F12 follow one another
    kKeyF5 = 1015,
    kKeyP = 'p',
};
// Modifier bits of a key press.
constexpr int kModShift = 1 << 20;
constexpr int kModCtrl = 1 << 21;
constexpr int kModMask = kModShift | kModCtrl;
// The key of a press without its modifiers.
constexpr int KeyOf(int press) {
    return press & ~kModMask;
}
// True when the press carries every modifier of mods.
constexpr bool HasModifiers(int press, int mods) {
    return (press & mods) == mods;
}

struct RawInput {
    enum class Kind { PointerDown, PointerMove, PointerUp, Text, Key, Scroll };
    Kind kind = Kind::PointerMove;
    int pointerId = 0;
    PointerButton button = PointerButton::Primary;
    Vec2 position;
    std::string text;
    int key = 0;       // Key: the key and its modifiers; PointerDown: the modifiers held
    float scroll = 0;  // Scroll: wheel notches, positive turned away from the user
};

class Input {
  public:
    // Queues a press of a pointer button at a screen position, with the modifier keys held
    // (kModShift, kModCtrl).
    void PointerDown(Vec2 position, PointerButton button = PointerButton::Primary, int id = 0,
                     int modifiers = 0);
    // Queues a movement of a pointer to a screen position.
    void PointerMove(Vec2 position, int id = 0);
    // Queues a release of a pointer button at a screen position.
    void PointerUp(Vec2 position, PointerButton button = PointerButton::Primary, int id = 0);
    // Queues a press, a release and thus a click at one position.
    void Tap(Vec2 position, PointerButton button = PointerButton::Primary, int id = 0);
    // Queues a turn of the mouse wheel by notches (positive away from the user: up) over a
    // screen position.
    void Scroll(Vec2 position, float notches);
    // Queues UTF-8 text typed on the keyboard.
    void TypeText(const std::string& utf8);
    // Queues one key press (see Key), with its modifiers as bits (kModShift, kModCtrl).
    void PressKey(int key);

    // Engine use: the queued input, oldest first; cleared once delivered.
    std::vector<RawInput>& queue() { return queue_; }

  private:
    std::vector<RawInput> queue_;
};

}  // namespace Platform
