#pragma once
// The application: builds the screens, reads the command line and runs the chosen backend.

#include <string>
#include <vector>

namespace Platform {
class Engine;
}

namespace Kolvar {

// Registers every screen of the game with the engine; the editor edits editorLevelFile (empty:
// the per-user copy of the shipped level file).
void RegisterScreens(Platform::Engine& engine, const std::string& editorLevelFile = {});

// Runs `kolvar` with these arguments (without the program name); returns the exit code.
int RunApplication(const std::vector<std::string>& args);

}  // namespace Kolvar
