#pragma once
// EditorCommand: how the editor's buttons run their commands. A command that fails (a time or
// health text that is not a number, a file that cannot be written) does not take place; the
// designer is told why through the log's error, which the error dialog shows, with the command
// named as the place.

#include <functional>
#include <string>

namespace WorldEditor {

// A click action that runs act and logs a failure as an error whose message is the failure's
// text and whose detail names the command ("Level editor: save did not take place").
std::function<void()> EditorCommand(std::string command, std::function<void()> act);

}  // namespace WorldEditor
