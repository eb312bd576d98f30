#pragma once
// SdlInput: turns SDL events into the engine's raw input, and nothing more: the engine derives
// press, release, click, leave and drag itself. Mouse and touch positions are undone from the
// letterbox into reference pixels (origin bottom-left, y up). A press outside the screen (a
// mouse held beyond the window) reaches nothing (nor does its release); moves and releases of a
// press are kept on the screen's edge. The mouse is pointer 0, touches are pointers 1, 2, ... in
// the order they land. Mouse events SDL makes up from touches, and the reverse, are ignored.

#include <cstdint>
#include <vector>

#include "platform/backend/Letterbox.h"
#include "platform/engine/Input.h"

union SDL_Event;

namespace Platform {

class SdlInput {
  public:
    // What an event means for the application beyond input.
    enum class AppEvent { None, Quit, Pause, Resume, DeviceReset };

    // Queues the input one event stands for; box maps window points (the units of mouse
    // events), windowSize turns touch positions (0..1 of the window) into them.
    AppEvent Translate(const SDL_Event& event, Input& input, const Letterbox& box, Vec2 windowSize);

    // The engine key (Platform::Key) for an SDL key code, or 0 when it has none.
    static int KeyFromSdl(int32_t sdlKey);
    // The engine key with the modifier bits of SDL's modifier state (Cmd counts as Ctrl).
    static int KeyWithModifiers(int key, uint16_t sdlMod);
    // The SDL key code for an engine key (its modifiers left out), or 0.
    static int32_t SdlKeyFor(int key);

  private:
    struct Finger {
        int64_t sdlId;
        int id;
        bool delivered;  // its press landed on the reference screen
    };
    void MouseButton(const SDL_Event& e, Input& input, const Letterbox& box);
    void MouseMotion(const SDL_Event& e, Input& input, const Letterbox& box);
    void MouseWheel(const SDL_Event& e, Input& input, const Letterbox& box);
    void Touch(const SDL_Event& e, Input& input, const Letterbox& box, Vec2 windowSize);
    Finger* FindFinger(int64_t sdlId);

    unsigned mouseDelivered_ = 0;  // per button: its press landed on the reference screen
    std::vector<Finger> fingers_;
};

}  // namespace Platform
