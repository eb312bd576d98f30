// The shipped battle screen drawn by the software renderer: 200 units of every kind spread over
// the field, with the backdrop, bars and buttons, as one 1920 x 1080 frame. Measures building
// the draw list and drawing it, and apart from it the PNG encoding of a screenshot.

#ifdef KOLVAR_BENCH_WITH_SDL

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BattleScenario.h"
#include "app/BattleScreen.h"
#include "app/StillBattle.h"
#include "battle/LogicGame.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/ui/DrawList.h"
#include "services/lifecycle/ManagerGame.h"

namespace {

// The shipped battle screen with units allied units of every kind spread over the field, held
// still unless moving; nullptr (and the benchmark skipped) when the battle did not start. The
// resources are the shipped ones, where the game finds them (KOLVAR_RESOURCES or the checkout's
// folder) wherever the benchmark is started from, unless root names another folder.
Kolvar::LogicGame* StillBattle(benchmark::State& state, Platform::Engine& engine, int units,
                               const std::string& root = "", bool moving = false) {
    Platform::Resources::SetRoot(root.empty() ? KolvarBench::ShippedResources() : root);
    Kolvar::RegisterBattleScreen(engine);
    Kolvar::LogicGame* game = Kolvar::StartStillBattle(engine, units);
    if (!game) state.SkipWithError("the battle did not start");
    if (moving) Kolvar::ManagerGame::TIME_SCALE = 1;
    return game;
}

void EndStillBattle() {
    Kolvar::ManagerGame::TIME_SCALE = 1;
    Platform::Resources::SetRoot("");
}

// Runs frame once an iteration and counts the fastest one beside the mean ("fastest_ms"): on a
// shared machine the mean moves with the others' load, the fastest frame much less.
template <class Frame>
void TimeFrames(benchmark::State& state, Frame&& frame) {
    double fastest = 1e9;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        fastest = std::min(fastest, took.count());
    }
    state.counters["fastest_ms"] = fastest;
}

void BM_BattleFrame200Units(benchmark::State& state) {
    Platform::Engine engine;
    Kolvar::LogicGame* game = StillBattle(state, engine, static_cast<int>(state.range(0)));
    if (!game) return;
    Platform::SoftwareCanvas canvas;
    size_t items = 0;
    TimeFrames(state, [&] {
        const Platform::DrawList& list = engine.BuildDrawList();
        items = list.items.size();
        Platform::RenderDrawList(list, canvas);
    });
    EndStillBattle();
    state.counters["units"] = static_cast<double>(game->listAlly.size() - 1);
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_BattleFrame200Units)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

// The same frame in a 1920 x 1080 window on the software renderer (SDL's dummy video driver):
// the step, drawing the list into the window's picture and showing it as one texture.
void BM_WindowFrame200Units(benchmark::State& state) {
    Platform::Engine engine;
    if (!StillBattle(state, engine, 200)) return;
    Platform::WindowOptions options;
    options.videoDriver = "dummy";
    options.width = 1920;
    options.height = 1080;
    options.softwareRenderer = true;
    Platform::SdlWindow window(engine, options);
    TimeFrames(state, [&] { window.Frame(1.0f / 60); });
    EndStillBattle();
}
BENCHMARK(BM_WindowFrame200Units)->Unit(benchmark::kMillisecond);

// The same frame in a 1920 x 1080 window on SDL's accelerated renderer, on the display named by
// DISPLAY (under Xvfb, SDL's OpenGL renderer on Mesa's CPU rasteriser); skipped without a display
// or an accelerated renderer. The label names the renderer.
void BM_AcceleratedWindowFrame200Units(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (DISPLAY is not set)");
        return;
    }
    Platform::Engine engine;
    if (!StillBattle(state, engine, 200)) return;
    Platform::WindowOptions options;
    options.width = 1920;
    options.height = 1080;
    options.keepSoftwareGl = true;
    Platform::SdlWindow window(engine, options);
    if (window.RendererName() == "software") {
        state.SkipWithError("the display has no accelerated renderer");
        EndStillBattle();
        return;
    }
    for (auto _ : state)
        window.Frame(1.0f / 60);
    EndStillBattle();
    state.SetLabel(window.RendererName());
}
BENCHMARK(BM_AcceleratedWindowFrame200Units)->Unit(benchmark::kMillisecond);

// A whole shown frame of a moving battle in a real 1920 x 1080 window on the display named by
// DISPLAY (under Xvfb): 200 allied units of every kind marching on the enemy's waves, cores
// that cannot fall; each iteration steps the battle (units, animations, poses), builds the draw
// list, draws it and shows it. Argument 0: the window as it opens (without a hardware renderer,
// our own renderer shown through the window's surface); 1: OpenGL kept on a software
// rasteriser, to compare; 2: the same frame on SDL's dummy driver, whose showing costs nothing
// (what 0 adds to it is the cost of showing). The label names the renderer; 0 and 1 are
// skipped without a display.
void BM_ShownBattleFrame(benchmark::State& state) {
    const bool dummy = state.range(0) == 2;
    if (!dummy && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display (DISPLAY is not set)");
        return;
    }
    KolvarBench::ScenarioResources resources;
    Platform::Engine engine;
    if (!StillBattle(state, engine, 200, resources.root(), true)) return;
    Platform::WindowOptions options;
    options.width = 1920;
    options.height = 1080;
    options.keepSoftwareGl = state.range(0) == 1;
    if (dummy) options.videoDriver = "dummy";
    Platform::SdlWindow window(engine, options);
    for (int i = 0; i < 30; ++i)  // the textures made, the lines on the move
        window.Frame(1.0f / 60);
    TimeFrames(state, [&] { window.Frame(1.0f / 60); });
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    EndStillBattle();
    state.SetLabel(window.RendererName());
}
BENCHMARK(BM_ShownBattleFrame)
    ->ArgName("gl")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What a screenshot adds to its drawn frame: the 1920 x 1080 battle frame, drawn once, written as
// a PNG file each iteration; without units it is the picture `kolvar --screenshot` writes, and
// the start-up script takes it from the screenshot run's time to give the start-up to the first
// drawn frame.
void BM_ScreenshotPng(benchmark::State& state) {
    Platform::Engine engine;
    if (!StillBattle(state, engine, static_cast<int>(state.range(0)))) return;
    Platform::SoftwareCanvas canvas;
    Platform::RenderDrawList(engine.BuildDrawList(), canvas);
    // A folder of its own, as a player's screenshot folder is: the save looks through its
    // folder for what a killed writer left, and a shared temporary folder can hold thousands.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("kolvar-bench-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "shot.png").string();
    for (auto _ : state)
        canvas.SavePng(path);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove_all(folder);
    EndStillBattle();
}
BENCHMARK(BM_ScreenshotPng)->ArgName("units")->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

#endif
