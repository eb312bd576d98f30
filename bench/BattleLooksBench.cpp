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
// still; nullptr (and the benchmark skipped) when the battle did not start.
Kolvar::LogicGame* StillBattle(benchmark::State& state, Platform::Engine& engine, int units) {
    // The shipped resources, where the game finds them (KOLVAR_RESOURCES or the checkout's
    // folder), wherever the benchmark is started from.
    Platform::Resources::SetRoot(KolvarBench::ShippedResources());
    Kolvar::RegisterBattleScreen(engine);
    Kolvar::LogicGame* game = Kolvar::StartStillBattle(engine, units);
    if (!game) state.SkipWithError("the battle did not start");
    return game;
}

void EndStillBattle() {
    Kolvar::ManagerGame::TIME_SCALE = 1;
    Platform::Resources::SetRoot("");
}

void BM_BattleFrame200Units(benchmark::State& state) {
    Platform::Engine engine;
    Kolvar::LogicGame* game = StillBattle(state, engine, static_cast<int>(state.range(0)));
    if (!game) return;
    Platform::SoftwareCanvas canvas;
    size_t items = 0;
    // The fastest frame beside the mean: on a shared machine the mean moves with the others'
    // load, the fastest frame much less.
    double fastest = 1e9;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const Platform::DrawList& list = engine.BuildDrawList();
        items = list.items.size();
        Platform::RenderDrawList(list, canvas);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        fastest = std::min(fastest, took.count());
    }
    state.counters["fastest_ms"] = fastest;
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
    for (auto _ : state)
        window.Frame(1.0f / 60);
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

// What a screenshot adds to its drawn frame: the 1920 x 1080 battle frame, drawn once, written as
// a PNG file each iteration; without units it is the picture `kolvar --screenshot` writes, and
// the start-up script takes it from the screenshot run's time to give the start-up to the first
// drawn frame.
void BM_ScreenshotPng(benchmark::State& state) {
    Platform::Engine engine;
    if (!StillBattle(state, engine, static_cast<int>(state.range(0)))) return;
    Platform::SoftwareCanvas canvas;
    Platform::RenderDrawList(engine.BuildDrawList(), canvas);
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("kolvar-bench-shot-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    for (auto _ : state)
        canvas.SavePng(path);
    std::filesystem::remove(path);
    EndStillBattle();
}
BENCHMARK(BM_ScreenshotPng)->ArgName("units")->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

#endif
