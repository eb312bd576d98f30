#pragma once
// SdlInput: turns SDL events into the engine's raw input, and nothing more: the engine derives
// press, release, click, leave and drag itself. Mouse and touch events go through the backends'
// one PointerTranslator (what lands where, which pointer is which); SDL's touch positions (0..1
// of the window) are made window pixels first. Mouse events SDL makes up from touches, and the
// reverse, are ignored.

#include <cstdint>

#include "platform/backend/Letterbox.h"
#include "platform/backend/PointerTranslator.h"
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
    void MouseButton(const SDL_Event& e, Input& input, const Letterbox& box);
    void MouseMotion(const SDL_Event& e, Input& input, const Letterbox& box);
    void MouseWheel(const SDL_Event& e, Input& input, const Letterbox& box);
    void Touch(const SDL_Event& e, Input& input, const Letterbox& box, Vec2 windowSize);

    PointerTranslator pointers_;
};

}  // namespace Platform
