// kolvar: the lane battle game and its level editor.

#include <string>
#include <vector>

#include "app/Application.h"
#include "platform/engine/Resources.h"
#ifdef KOLVAR_WITH_SDL
#include "platform/sdl/SdlWindowRunner.h"
#endif

int main(int argc, char** argv) {
    Platform::Resources::SetExecutablePath(argc > 0 ? argv[0] : "kolvar");
#ifdef KOLVAR_WITH_SDL
    // The window and the screenshot renderer; without SDL the game runs headless only.
    Platform::SdlWindowRunner window;
    Platform::WindowRunner::Register(&window);
#endif
    const int code = Kolvar::RunApplication(std::vector<std::string>(argv + 1, argv + argc));
#ifdef KOLVAR_WITH_SDL
    Platform::WindowRunner::Register(nullptr);
#endif
    return code;
}
