// kolvar: the lane battle game and its level editor.

#include <string>
#include <vector>

#include "app/Application.h"
#include "platform/engine/Resources.h"

int main(int argc, char** argv) {
    Platform::Resources::SetExecutablePath(argc > 0 ? argv[0] : "kolvar");
    return Kolvar::RunApplication(std::vector<std::string>(argv + 1, argv + argc));
}
