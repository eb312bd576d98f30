#pragma once
// The editor screen run without a window, for `kolvar --editor --headless`.

#include <iosfwd>
#include <string>

namespace Kolvar {

// `kolvar --editor --headless --frames N`: runs the editor screen without a window for N
// frames and prints one line about what it shows. Returns 0 when no error was logged, 1 when
// one was (its message is printed) or the screen cannot be built.
int RunHeadlessEditor(const std::string& levelFile, int frames, std::ostream& out,
                      std::ostream& err);

}  // namespace Kolvar
