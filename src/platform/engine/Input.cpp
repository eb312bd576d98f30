/*
 * Turns presses, moves, releases, wheel turns, text and keys into RawInput records appended to one
 * queue, so a reader sees them in call order and no event handler runs during the call.
 */
#include "platform/engine/Input.h"

namespace Platform {

void Input::PointerDown(Vec2 position, PointerButton button, int id, int modifiers) {
    // The held modifiers travel in the key field; moves and releases put 0 there.
    queue_.push_back({RawInput::Kind::PointerDown, id, button, position, {}, modifiers});
}

void Input::PointerMove(Vec2 position, int id) {
    queue_.push_back({RawInput::Kind::PointerMove, id, PointerButton::Primary, position, {}, 0});
}

void Input::PointerUp(Vec2 position, PointerButton button, int id) {
    queue_.push_back({RawInput::Kind::PointerUp, id, button, position, {}, 0});
}

void Input::Tap(Vec2 position, PointerButton button, int id) {
    // The press must come first, as the dispatcher ignores a release without one.
    PointerDown(position, button, id);
    PointerUp(position, button, id);
}

void Input::Scroll(Vec2 position, float notches) {
    RawInput in;
    in.kind = RawInput::Kind::Scroll;
    in.position = position;
    in.scroll = notches;
    queue_.push_back(in);
}

void Input::TypeText(const std::string& utf8) {
    queue_.push_back({RawInput::Kind::Text, 0, PointerButton::Primary, {}, utf8, 0});
}

void Input::PressKey(int key) {
    queue_.push_back({RawInput::Kind::Key, 0, PointerButton::Primary, {}, {}, key});
}

}  // namespace Platform
