#pragma once
// OpenFiles: whether this process can open one more file. A process at its open-file limit
// cannot reach the display, the sound card or any file, and the reason it is given for each
// (no display, no device) hides the real one.

#include <string>

namespace Platform {

class OpenFiles {
  public:
    OpenFiles() = delete;
    // "" when `needed` more files can be opened (a window with its display connection and sound
    // takes about that many); otherwise the reason, with the limit ("the open-file limit of 6
    // is reached (ulimit -n)").
    static std::string LimitReached(int needed = 8);
};

}  // namespace Platform
