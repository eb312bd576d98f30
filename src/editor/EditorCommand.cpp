#include "editor/EditorCommand.h"

#include <exception>

#include "platform/engine/Log.h"

namespace WorldEditor {

std::function<void()> EditorCommand(std::string command, std::function<void()> act) {
    return [command = std::move(command), act = std::move(act)] {
        try {
            act();
        } catch (const std::exception& e) {
            // Not swallowed: the log's error is what the designer sees.
            Platform::Log::Error(e.what(), "Level editor: " + command + " did not take place");
        }
    };
}

}  // namespace WorldEditor
