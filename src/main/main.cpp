// kolvar: the lane battle game and its level editor. main() only wires the backend in; the
// game runs in RunApplication. On Android this file is the app's libmain.so, whose main SDL's
// activity calls (SDL_main.h renames it).

#include <string>
#include <vector>

#include "main/RunApplication.h"
#include "platform/engine/Resources.h"
#ifdef KOLVAR_WITH_SDL
#include "platform/sdl/SdlWindowRunner.h"
#endif
#ifdef __ANDROID__
#include <SDL_main.h>

#include "platform/sdl/SdlResourceReader.h"
#endif

int main(int argc, char** argv) {
    Platform::Resources::SetExecutablePath(argc > 0 ? argv[0] : "kolvar",
                                           KOLVAR_INSTALLED_RESOURCES);
#ifdef __ANDROID__
    // The resources are packed in the app: SDL's streams read them from there.
    Platform::SdlResourceReader package("");
    Platform::Resources::UseReader(&package);
#endif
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
