#include "app/Application.h"

#include <cstdlib>
#include <iostream>

#include "app/CommandLine.h"
#include "app/LevelCommand.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/headless/HeadlessBackend.h"

namespace Kolvar {

static constexpr const char* kEmptyScene = "EmptyScene";

void RegisterScreens(Platform::Engine& engine) {
    engine.RegisterScene(kEmptyScene, [](Platform::Scene& scene) { scene.CreateObject("Root"); });
}

static bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

static int RunHeadless(const CommandLine& cl) {
    Platform::Engine engine;
    Platform::HeadlessBackend backend(engine);
    RegisterScreens(engine);
    engine.LoadSceneNow(kEmptyScene);
    backend.Run(cl.frames.value_or(0));
    std::cout << "kolvar: stepped " << cl.frames.value_or(0) << " frames headless\n";
    return 0;
}

int RunApplication(const std::vector<std::string>& args) {
    if (!args.empty() && args.front() == "level")
        return RunLevelCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    CommandLine cl;
    try {
        cl = CommandLine::Parse(args);
    } catch (const std::invalid_argument& e) {
        std::cerr << "kolvar: " << e.what() << "\n" << CommandLine::Usage();
        return 2;
    }
    if (cl.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (!cl.rest.empty()) {
        std::cerr << "kolvar: unknown option " << cl.rest.front() << "\n" << CommandLine::Usage();
        return 2;
    }
    if (!cl.dataDir.empty()) setenv("KOLVAR_DATA_DIR", cl.dataDir.c_str(), 1);
    if (cl.headless) return RunHeadless(cl);
    if (!HasDisplay()) {
        std::cerr << "kolvar: no display found; run with --headless to play without a window\n";
        return 1;
    }
    std::cerr << "kolvar: this build has no window yet; running headless instead\n";
    return RunHeadless(cl);
}

}  // namespace Kolvar
