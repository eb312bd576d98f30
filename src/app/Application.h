#pragma once
// The application's screens: every screen of the game registered with the engine.

#include <string>

namespace Platform {
class Engine;
}

namespace Kolvar {

// Registers every screen of the game with the engine; the editor edits levelFile (empty: the
// per-user copy of the shipped level file) and the battle plays it when it is given (the
// window's --level-file), else the shipped one. With campaign the battle screen carries the
// campaign's parts (food, display, pause, tutorial, pay); without, it plays the battle's own
// rule as the headless battle does.
void RegisterScreens(Platform::Engine& engine, const std::string& levelFile = {},
                     bool campaign = true);

}  // namespace Kolvar
