#include "main/RunApplication.h"

#include "app/Application.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <new>
#include <optional>

#include "app/BattleResources.h"
#include "app/BattleScreen.h"
#include "app/CampaignBattle.h"
#include "app/EditorScreen.h"
#include "app/HomeScreen.h"
#include "app/MapScreen.h"
#include "battle/BtnSpawn.h"
#include "battle/LogicGame.h"
#include "campaign/CampaignFlow.h"
#include "campaign/CampaignProgress.h"
#include "data/LevelFile.h"
#include "editor/EditorLevelFile.h"
#include "editor/ManagerScene.h"
#include "platform/backend/WindowRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/InputRecord.h"
#include "platform/engine/Log.h"
#include "platform/engine/OpenFiles.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/headless/HeadlessBackend.h"
#include "services/storage/ManagerStorage.h"
#include "services/texts/ManagerLanguage.h"
#include "tools/CommandLine.h"
#include "tools/HeadlessBattle.h"
#include "tools/HeadlessCampaign.h"
#include "tools/HeadlessEditor.h"
#include "tools/HeadlessSoak.h"
#include "tools/LevelCommand.h"
#include "tools/Outputs.h"

namespace Kolvar {

static constexpr const char* kIconFile = "icon/kolvar-128.png";

static bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

static int RunHeadless(const CommandLine& cl) {
    BattleOptions options = cl.battleOptions;
    options.frames = cl.frames;
    options.economy = cl.economy;
    if (cl.campaign) return RunHeadlessCampaign(options, std::cout, std::cerr);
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
    if (cl.screen == "barracks") return Campaign::BARRACKS_SCENE;
    if (cl.screen.empty() && !cl.battle.empty()) return ManagerScene::BATTLE_SCENE;
    return Campaign::HOME_SCENE;
}

// A battle screen that could not be built (its tables or cores missing or broken), or any screen
// without the text table, showed why in its dialog; the run then ends with a line saying it and
// exit code 1.
static bool CannotStart(Platform::Engine& engine) {
    // The battle's own problem, then the text table's, which every screen needs (the dialog
    // shows the text table's when both are missing, as with no tables at all).
    std::string battle;
    if (engine.scene().name() == ManagerScene::BATTLE_SCENE && !FindBattle(engine.scene()))
        battle = BattleResourceProblem();
    const std::string texts = ManagerLanguage::LoadProblem();
    // The reason is said once: the battle screen logged its own (it was built when the text
    // table was there), and the log's echo showed it; else it is said on the closing line.
    const bool said = texts.empty() && Platform::Log::Echoes(Platform::LogType::Warning);
    if (!battle.empty())
        std::cerr << "kolvar: the battle cannot start"
                  << (said ? std::string(" (the reason is above)") : ": " + battle) << "\n";
    if (!texts.empty()) std::cerr << "kolvar: the game cannot start: " << texts << "\n";
    return !battle.empty() || !texts.empty();
}

// A chosen level or wave starts the battle the way the editor's test play does, on the level
// file given (or the shipped one).
static void RequestLevel(const BattleOptions& battle) {
    if (!battle.level && !battle.wave) return;
    ManagerScene::IsTest = true;
    ManagerScene::Level = battle.level.value_or(0);
    ManagerScene::Wave = battle.wave.value_or(0);
    ManagerScene::EditorLoadPath = battle.levelFile.empty() ? ShippedLevelFile() : battle.levelFile;
}

// A recording to play back, from its file or standard input ("-"). Its frame times are held to
// the range --dt allows: a recording edited by hand, or from elsewhere, cannot step the battle
// by an hour or by nothing.
static Platform::InputRecording LoadReplay(const std::string& path) {
    Platform::InputRecording recording =
        path == "-" ? Platform::InputRecording::Parse(
                          ReadStandardInput(Platform::Files::kDefaultReadLimit, "a recording"))
                    : Platform::InputRecording::Load(path);
    const std::vector<Platform::InputRecording::Frame>& frames = recording.frames();
    for (size_t i = 0; i < frames.size(); ++i)
        if (!(frames[i].dt >= kLeastFrameTime && frames[i].dt <= kMostFrameTime))
            throw std::runtime_error(InputName(path) + ": frame " + std::to_string(i + 1) +
                                     ": frame time " + std::to_string(frames[i].dt) +
                                     " is outside " + kFrameTimeRange + " seconds");
    return recording;
}

// The screens without a window for --screenshot and --headless --replay. A battle may be played
// with the headless battle's options (a level, a seed, spawn taps): the taps go through the
// spawn buttons between frames, as in --headless. A recording plays its frames with their own
// deltas and input; the run ends with the recording, at --frames, or when a screen quits.
static int RunScreens(const CommandLine& cl, Platform::WindowRunner* picture) {
    const BattleOptions& battle = cl.battleOptions;
    std::optional<Platform::InputRecording> recording;
    try {
        if (!cl.replay.empty()) recording = LoadReplay(cl.replay);
    } catch (const std::exception& e) {
        std::cerr << "kolvar: " << e.what() << "\n";
        return 2;
    }
    Platform::Engine engine;
    Platform::HeadlessBackend backend(engine);  // the fixed 1/60 s step, no display
    const DisplaySize pictureSize = cl.size.value_or(DisplaySize{1920, 1080});
    backend.SetDisplaySize(pictureSize.width, pictureSize.height);  // the screen takes its shape
    // The battle's options play the battle's own rule, as the headless battle does.
    RegisterScreens(engine, cl.levelFile, cl.battle.empty() || cl.economy);
    Platform::Random::InitState(battle.seed);
    RequestLevel(battle);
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
    return CannotStart(engine) ? 1 : 0;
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
        // Out of file descriptors the display cannot be reached either: say which it is.
        if (const std::string full = Platform::OpenFiles::LimitReached(); !full.empty())
            std::cerr << "kolvar: cannot open a window: " << full << "\n";
        else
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
    // The battle's options (a level file, a level, a wave) play the battle's own rule.
    RegisterScreens(engine, cl.levelFile, cl.battle.empty() || cl.economy);
    RequestLevel(cl.battleOptions);
    Platform::WindowOptions options;
    options.firstScene = FirstScreen(cl);
    options.iconFile = kIconFile;
    if (cl.size) {
        options.width = cl.size->width;
        options.height = cl.size->height;
    }
    options.maxFrames = cl.frames.value_or(0);
    // The recording goes to its file or to standard output ("-"); every write is checked and
    // a recording cut short (a full disk) ends the run with its reason, not a success.
    OutputFile recordFile;
    std::optional<Platform::InputRecorder> recorder;
    if (!cl.record.empty()) {
        if (cl.record != "-") {
            if (const std::optional<std::string> why = recordFile.Open(cl.record)) {
                std::cerr << "kolvar: cannot write the recording to " << cl.record << ": " << *why
                          << "\n";
                return 2;
            }
        }
        recorder.emplace(cl.record == "-" ? std::cout : recordFile.stream());
        engine.SetRecorder(&*recorder);
    }
    try {
        runner->RunWindow(engine, options);
    } catch (const std::exception& e) {
        std::cerr << "kolvar: " << e.what() << "\n";
        return 1;
    }
    engine.SetRecorder(nullptr);
    const std::optional<std::string> cut =
        cl.record == "-" ? WriteFailure(std::cout) : recordFile.Close();
    if (cut) {
        std::cerr << "kolvar: the recording "
                  << (cl.record == "-" ? "to standard output" : cl.record)
                  << " could not be written whole: " << *cut << "\n";
        return 1;
    }
    return CannotStart(engine) ? 1 : 0;
}

// --- The command line ---

// The game cannot start without its resources: say where they were looked for, in one line.
static bool ResourcesFound() {
    const std::string missing = Platform::Resources::Missing();
    if (missing.empty()) return true;
    std::cerr << "kolvar: " << missing << "\n";
    return false;
}

// The first output file the command line names that is one of the files the run reads or keeps
// (the level file, the editor's copy, the save file, the progress file, a recording to play,
// the resources, the data folder), said in one line.
static std::optional<std::string> OutputOverInput(const CommandLine& cl) {
    std::vector<NamedFile> outputs{{"--screenshot", cl.screenshot}, {"--record", cl.record}};
    std::string levelFile = cl.levelFile;
    try {
        const BattleOptions battle = ParseBattleOptions(cl.battle);
        outputs.push_back({"--trace", battle.trace});
        if (!battle.levelFile.empty()) levelFile = battle.levelFile;
    } catch (const std::invalid_argument&) {
        // Not the place: the battle's own start says what is wrong with its options.
    }
    RunFiles run = GameFiles(true);
    run.files = {{"the level file", levelFile.empty() ? ShippedLevelFile() : levelFile},
                 {"the editor's level file", levelFile.empty() ? EditorLevelCopyPath() : ""},
                 {"the save file", ManagerStorage::SavePath()},
                 {"the progress file", CampaignProgress::FilePath()},
                 {"--replay", cl.replay}};
    return Kolvar::OutputOverInput(outputs, run);
}

static void SetLogVerbosity(CommandLine::Verbosity verbosity) {
    if (verbosity == CommandLine::Verbosity::Quiet) Platform::Log::SetEcho(false);
    if (verbosity == CommandLine::Verbosity::Verbose) {
        Platform::Log::SetEcho(true);
        Platform::Log::SetEchoLevel(Platform::LogType::Info);
    }
}

// `kolvar [-q|-v] [--data-dir DIR] level ...`: the options before "level" apply to it.
static int RunLevel(const std::vector<std::string>& args, size_t at) {
    CommandLine cl;
    try {
        cl = CommandLine::Parse({args.begin(), args.begin() + static_cast<std::ptrdiff_t>(at)});
    } catch (const std::invalid_argument& e) {
        std::cerr << UsageErrorLine(e.what());
        return 2;
    }
    SetLogVerbosity(cl.verbosity);
    if (!cl.dataDir.empty()) setenv("KOLVAR_DATA_DIR", cl.dataDir.c_str(), 1);
    return RunLevelCommand({args.begin() + static_cast<std::ptrdiff_t>(at) + 1, args.end()},
                           std::cout, std::cerr);
}

static int RunCommand(const std::vector<std::string>& args) {
    if (const std::optional<size_t> level = CommandLine::LevelCommandAt(args))
        return RunLevel(args, *level);
    CommandLine cl;
    try {
        cl = CommandLine::Parse(args);
    } catch (const std::invalid_argument& e) {
        std::cerr << UsageErrorLine(e.what());
        return 2;
    }
    if (cl.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (cl.version) {
        std::cout << VersionLine() << "\n";
        return 0;
    }
    SetLogVerbosity(cl.verbosity);
    if (!cl.dataDir.empty()) setenv("KOLVAR_DATA_DIR", cl.dataDir.c_str(), 1);
    if (!ResourcesFound()) return 1;
    if (const std::optional<std::string> clash = OutputOverInput(cl)) {
        std::cerr << "kolvar: " << *clash << "\n";
        return 2;
    }
    if (cl.editor) {
        if (!cl.screenshot.empty()) return RunScreenshot(cl);
        if (cl.headless)
            return RunHeadlessEditor(cl.levelFile, cl.frames.value_or(1), std::cout, std::cerr);
        return RunWindowed(cl);
    }
    if (cl.soak) {
        SoakOptions soak;
        soak.seconds = *cl.soak;
        soak.levelFile = cl.levelFile;
        return RunHeadlessSoak(soak, std::cout, std::cerr);
    }
    if (!cl.screenshot.empty()) return RunScreenshot(cl);
    if (cl.headless && !cl.replay.empty()) return RunScreens(cl, nullptr);
    if (cl.headless) return RunHeadless(cl);
    return RunWindowed(cl);
}

int RunApplication(const std::vector<std::string>& args) {
    int code = 0;
    try {
        code = RunCommand(args);
    } catch (const std::bad_alloc&) {
        // Every command: a clear line and a failure, not an abort. What was being saved was
        // written whole or not at all.
        std::cerr << "kolvar: out of memory; the command stopped (a file being saved is left as "
                     "it was)\n";
        return 1;
    }
    // What went to standard output is checked too: a full disk or a closed output is a failure
    // (a text or a trace cut short), not a success. A command that failed said why already.
    const std::optional<std::string> failed = WriteFailure(std::cout);
    if (failed && code == 0) {
        std::cerr << "kolvar: cannot write the output: " << *failed << "\n";
        return 1;
    }
    return code;
}

}  // namespace Kolvar
