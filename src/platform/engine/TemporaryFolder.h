#pragma once
// A folder of this run's own under the temporary folder that never outlives the run, however
// the run ends: removed at a normal exit by its owner, and by a small watcher process once the
// run is gone, even killed with SIGKILL (where the run itself can do nothing).

#include <string>

namespace Platform {

// Makes a new, empty folder "<parent>/<prefix>XXXXXX" (a fresh random name, mode 0700) and
// returns its path; "" with errno set when none can be made. First it starts the watcher: a
// process in a session of its own (the run's process group can be signalled without it) that
// is told the folder's name before the folder exists and removes it once this process and the
// children forked from it are gone. Without a watcher (none could be started; the web and
// Android, which keep no such folder) watched is false and the folder is made all the same.
std::string MakeRunFolder(const std::string& parent, const std::string& prefix, bool& watched);

}  // namespace Platform
