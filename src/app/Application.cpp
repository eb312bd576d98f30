#include "app/Application.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>

#include "app/BattleScreen.h"
#include "app/EditorScreen.h"
#include "battle/BtnSpawn.h"
#include "battle/LogicGame.h"
#include "campaign/CampaignFlow.h"
#include "editor/ManagerScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/InputRecord.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/WindowRunner.h"
#include "tools/CommandLine.h"
#include "tools/HeadlessBattle.h"
#include "tools/HeadlessEditor.h"
#include "tools/HeadlessSoak.h"
#include "tools/LevelCommand.h"

namespace Kolvar {

static constexpr const char* kEmptyScene = "EmptyScene";
static constexpr const char* kIconFile = "icon/kolvar-128.png";

void RegisterScreens(Platform::Engine& engine, const std::string& editorLevelFile) {
    engine.RegisterScene(kEmptyScene, [](Platform::Scene& scene) { scene.CreateObject("Root"); });
    RegisterBattleScreen(engine);
    RegisterEditorScreen(engine, editorLevelFile);
}

static bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

static int RunHeadless(const CommandLine& cl) {
    BattleOptions options;
    try {
        options = ParseBattleOptions(cl.battle);
    } catch (const std::invalid_argument& e) {
        std::cerr << "kolvar: " << e.what() << "\n";
        return 2;
    }
    options.frames = cl.frames;
    options.economy = cl.economy;
    return RunHeadlessBattle(options, std::cout, std::cerr);
}

// --- Window and screenshot ---
// The window backend is registered by main() through Platform::WindowRunner (the SDL one);
// a build without it has none. This file sees no SDL type.

static const char* const kNoDisplay =
    "kolvar: no display found; run with --headless to play without a window, or with "
    "--screenshot FILE.png to draw the screen into a picture\n";

// The screen the window and the screenshot open on: --screen's, the editor's with --editor, the
// battle's when the battle's options are given, else the home screen.
static std::string FirstScreen(const CommandLine& cl) {
    if (cl.editor || cl.screen == "editor") return ManagerScene::EDITOR_SCENE;
    if (cl.screen == "battle") return ManagerScene::BATTLE_SCENE;
    if (cl.screen == "map") return Campaign::MAP_SCENE;
    if (cl.screen.empty()) return ManagerScene::BATTLE_SCENE;
    return Campaign::HOME_SCENE;
}

// The screens without a window for --screenshot and --headless --replay. A battle may be played
// with the headless battle's options (a level, a seed, spawn taps): the taps go through the
// spawn buttons between frames, as in --headless. A recording plays its frames with their own
// deltas and input; the run ends with the recording, at --frames, or when a screen quits.
static int RunScreens(const CommandLine& cl, Platform::WindowRunner* picture) {
    BattleOptions battle;
    std::optional<Platform::InputRecording> recording;
    try {
        battle = ParseBattleOptions(cl.battle);
        if (!cl.replay.empty()) recording = Platform::InputRecording::Load(cl.replay);
    } catch (const std::exception& e) {
        std::cerr << "kolvar: " << e.what() << "\n";
        return 2;
    }
    Platform::Engine engine;
    Platform::HeadlessBackend backend(engine);  // the fixed 1/60 s step, no display
    const DisplaySize pictureSize = cl.size.value_or(DisplaySize{1920, 1080});
    backend.SetDisplaySize(pictureSize.width, pictureSize.height);  // the screen takes its shape
    RegisterScreens(engine, cl.levelFile);
    Platform::Random::InitState(battle.seed);
    if (battle.level || battle.wave) {
        ManagerScene::IsTest = true;
        ManagerScene::Level = battle.level.value_or(0);
        ManagerScene::Wave = battle.wave.value_or(0);
        ManagerScene::EditorLoadPath =
            battle.levelFile.empty() ? ShippedLevelFile() : battle.levelFile;
    }
    engine.LoadSceneNow(FirstScreen(cl));
    const int frames =
        cl.frames.value_or(recording ? static_cast<int>(recording->frames().size()) : 1);
    size_t nextTap = 0;
    int f = 0;
    for (; f < frames && !engine.QuitRequested(); ++f) {
        if (LogicGame* game = FindBattle(engine.scene())) {
            while (nextTap < battle.spawn.size() && game->timer > battle.spawn[nextTap].time) {
                for (BtnSpawn* button : game->listBtnSpawn)
                    if (button->gameObject()->activeSelf() &&
                        button->id == battle.spawn[nextTap].id) {
                        button->OnClickSpawn();
                        break;
                    }
                ++nextTap;
            }
        }
        if (recording && f < static_cast<int>(recording->frames().size())) {
            const Platform::InputRecording::Frame& frame = recording->frames()[f];
            for (const Platform::RawInput& in : frame.input)
                engine.input().queue().push_back(in);
            engine.Step(frame.dt);
        } else {
            backend.Step();
        }
    }
    if (engine.QuitRequested()) engine.SendApplicationQuit();
    if (!picture) {
        std::cout << "kolvar: replayed " << f << " frames"
                  << (engine.QuitRequested() ? ", then quit" : "") << "; the screen is "
                  << engine.scene().name() << "\n";
        return 0;
    }
    try {
        picture->WriteScreenshot(engine.BuildDrawList(), cl.screenshot, pictureSize.width,
                                 pictureSize.height);
    } catch (const std::exception& e) {
        std::cerr << "kolvar: " << e.what() << "\n";
        return 1;
    }
    std::cout << "kolvar: wrote " << cl.screenshot << " after " << f << " frames\n";
    return 0;
}

static int RunScreenshot(const CommandLine& cl) {
    Platform::WindowRunner* runner = Platform::WindowRunner::Registered();
    if (!runner) {
        std::cerr << "kolvar: this build has no renderer; --screenshot needs the SDL build\n";
        return 1;
    }
    return RunScreens(cl, runner);
}

static int RunWindowed(const CommandLine& cl) {
    Platform::WindowRunner* runner = Platform::WindowRunner::Registered();
    if (!(runner ? runner->HasDisplay() : HasDisplay())) {
        std::cerr << kNoDisplay;
        return 1;
    }
    if (!runner) {
        std::cerr << "kolvar: this build has no window; running headless instead\n";
        if (cl.editor)
            return RunHeadlessEditor(cl.levelFile, cl.frames.value_or(1), std::cout, std::cerr);
        return RunHeadless(cl);
    }
    Platform::Engine engine;
    RegisterScreens(engine, cl.levelFile);
    Platform::WindowOptions options;
    options.firstScene = FirstScreen(cl);
    options.iconFile = kIconFile;
    if (cl.size) {
        options.width = cl.size->width;
        options.height = cl.size->height;
    }
    options.maxFrames = cl.frames.value_or(0);
    std::ofstream recordFile;
    std::optional<Platform::InputRecorder> recorder;
    if (!cl.record.empty()) {
        recordFile.open(cl.record, std::ios::out | std::ios::trunc);
        if (!recordFile) {
            std::cerr << "kolvar: cannot write the recording to " << cl.record << "\n";
            return 2;
        }
        recorder.emplace(recordFile);
        engine.SetRecorder(&*recorder);
    }
    try {
        runner->RunWindow(engine, options);
    } catch (const std::exception& e) {
        std::cerr << "kolvar: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

// --- The command line ---

// The game cannot start without its resources: say where they were looked for, in one line.
static bool ResourcesFound() {
    const std::string missing = Platform::Resources::Missing();
    if (missing.empty()) return true;
    std::cerr << "kolvar: " << missing << "\n";
    return false;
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
    if (!ResourcesFound()) return 1;
    if (cl.editor) {
        // The editor takes the level file of the battle's options, and no other.
        for (size_t i = 0; i < cl.battle.size(); i += 2) {
            if (cl.battle[i] == "--level-file") continue;
            std::cerr << "kolvar: " << cl.battle[i]
                      << " is an option of the headless battle, not of the editor\n";
            return 2;
        }
        if (cl.soak) {
            std::cerr << "kolvar: --soak is an option of the headless battle, not of the editor\n";
            return 2;
        }
        if (!cl.dataDir.empty()) setenv("KOLVAR_DATA_DIR", cl.dataDir.c_str(), 1);
        if (!cl.screenshot.empty()) return RunScreenshot(cl);
        if (cl.headless)
            return RunHeadlessEditor(cl.levelFile, cl.frames.value_or(1), std::cout, std::cerr);
        return RunWindowed(cl);
    }
    if (cl.soak) {
        if (!cl.headless) {
            std::cerr << "kolvar: --soak needs --headless\n";
            return 2;
        }
        for (size_t i = 0; i < cl.battle.size(); i += 2) {
            if (cl.battle[i] == "--level-file") continue;
            std::cerr << "kolvar: " << cl.battle[i] << " is not an option of the soak\n";
            return 2;
        }
        if (!cl.dataDir.empty()) setenv("KOLVAR_DATA_DIR", cl.dataDir.c_str(), 1);
        SoakOptions soak;
        soak.seconds = *cl.soak;
        soak.levelFile = cl.levelFile;
        return RunHeadlessSoak(soak, std::cout, std::cerr);
    }
    if (!cl.battle.empty() && !cl.headless && cl.screenshot.empty()) {
        std::cerr << "kolvar: " << cl.battle.front() << " needs --headless or --screenshot\n";
        return 2;
    }
    if (!cl.replay.empty() && cl.screenshot.empty() && !cl.headless) {
        std::cerr << "kolvar: --replay needs --headless or --screenshot\n";
        return 2;
    }
    if (!cl.replay.empty() && !cl.record.empty()) {
        std::cerr << "kolvar: --record and --replay cannot go together\n";
        return 2;
    }
    if (!cl.dataDir.empty()) setenv("KOLVAR_DATA_DIR", cl.dataDir.c_str(), 1);
    if (!cl.screenshot.empty()) return RunScreenshot(cl);
    if (cl.headless && !cl.replay.empty()) return RunScreens(cl, nullptr);
    if (cl.headless) return RunHeadless(cl);
    return RunWindowed(cl);
}

}  // namespace Kolvar
