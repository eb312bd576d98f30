#pragma once
// The editor's dialogs about its level file on disk, in the message dialog: a file kept aside
// before saving, and the choice when the file changed on disk since the editor read it.

#include <functional>
#include <string>

namespace WorldEditor {

// Says that the data folder cannot be written, and why, so nothing the editor makes can be
// saved.
void ShowDataFolderNotWritable(const std::string& why);
// Says that the file that could not be read was kept aside as kept.
void ShowKeptAside(const std::string& kept);
// Asks what to do with a file that changed on disk: the first button overwrites it, the second
// reloads it (dropping the editor's changes), the close button cancels (nothing happens).
void AskChangedOnDisk(const std::string& path, std::function<void()> overwrite,
                      std::function<void()> reload);

}  // namespace WorldEditor
