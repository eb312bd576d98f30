#pragma once
// A folder of this run's own under the temporary folder that never outlives the run, however
// the run ends: removed at a normal exit, and by a small watcher process when the run is killed
// (even with SIGKILL, where the run itself can do nothing).

#include <string>

namespace Platform {

// Starts the watcher of path: a process in a session of its own (the run's process group can
// be signalled without it) that waits until this process and the children forked from it are
// gone, then removes path and everything in it. False when no watcher could be started (the
// folder is then removed only at a normal exit); on the web and on Android, where the game
// keeps no such folder, it does nothing and says true.
bool RemoveWhenRunEnds(const std::string& path);

}  // namespace Platform
