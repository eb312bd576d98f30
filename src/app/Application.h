#pragma once
// The application: builds the screens, reads the command line and runs the chosen backend.

#include <string>
#include <vector>

namespace Platform {
class Engine;
}

namespace Kolvar {

// Registers every screen of the game with the engine.
void RegisterScreens(Platform::Engine& engine);

// Runs `kolvar` with these arguments (without the program name); returns the exit code.
int RunApplication(const std::vector<std::string>& args);

}  // namespace Kolvar
