#pragma once
// The raw input a backend hands the engine: pointer presses, moves and releases in reference
// screen pixels (origin bottom-left, y up), typed text and keys. The engine turns it into
// pointer events (press, release, click, enter, leave, drag) once, for every backend.

#include <string>
#include <vector>

#include "platform/engine/PointerEvent.h"

namespace Platform {

// Keys an input field understands, and the screens' shortcuts (Escape, P).
enum Key : int {
    kKeyBackspace = 8,
    kKeyEscape = 27,
    kKeyP = 'p',
    kKeyReturn = 13,
    kKeyDelete = 127,
    kKeyLeft = 1001,
    kKeyRight = 1002,
    kKeyHome = 1003,
    kKeyEnd = 1004,
};

struct RawInput {
    enum class Kind { PointerDown, PointerMove, PointerUp, Text, Key };
    Kind kind = Kind::PointerMove;
    int pointerId = 0;
    PointerButton button = PointerButton::Primary;
    Vec2 position;
    std::string text;
    int key = 0;
};

class Input {
  public:
    // Queues a press of a pointer button at a screen position.
    void PointerDown(Vec2 position, PointerButton button = PointerButton::Primary, int id = 0);
    // Queues a movement of a pointer to a screen position.
    void PointerMove(Vec2 position, int id = 0);
    // Queues a release of a pointer button at a screen position.
    void PointerUp(Vec2 position, PointerButton button = PointerButton::Primary, int id = 0);
    // Queues a press, a release and thus a click at one position.
    void Tap(Vec2 position, PointerButton button = PointerButton::Primary, int id = 0);
    // Queues UTF-8 text typed on the keyboard.
    void TypeText(const std::string& utf8);
    // Queues one key press (see Key).
    void PressKey(int key);

    // Engine use: the queued input, oldest first; cleared once delivered.
    std::vector<RawInput>& queue() { return queue_; }

  private:
    std::vector<RawInput> queue_;
};

}  // namespace Platform
