#pragma once
// Event names of the game's event bus.

namespace Kolvar {

struct EventGame {
    static constexpr const char* EVENT_HIT = "EVENT_HIT";
};

struct EventCMD {
    static constexpr const char* CLOSE_POPUP = "CLOSE_POPUP";
};

}  // namespace Kolvar
