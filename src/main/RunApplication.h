#pragma once
// The program: reads the command line and runs the chosen mode (a window, a screenshot, a
// headless battle, the soak, the editor without a window or a `level` command).

#include <string>
#include <vector>

namespace Kolvar {

// Runs `kolvar` with these arguments (without the program name); returns the exit code.
int RunApplication(const std::vector<std::string>& args);

}  // namespace Kolvar
