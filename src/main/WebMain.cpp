// kolvar in a web page: both screens on the page's canvas, starting on the home screen. The
// page's script mounts the data folder (/data, kept in IndexedDB) before this runs; the
// resources are packed with the program under /resources. The page address's "?bench=N" shows
// instead the battle screen with N allied units of every kind spread over the field and held
// still, the frame the benchmarks measure on the desktop (docs/web.md); "?scenes" draws the
// render scenes (app/RenderScenes.h) one after another on a canvas of each one's size and hands
// each picture's pixels to the page (Module.pictures, then Module.picturesDone), for the check
// that compares them with the desktop's software renderer. Sound plays through OpenAL from the
// player's first tap, click or key (browsers allow no sooner), and holds while the page is
// hidden. Once the player has won a level the page asks the browser to keep its storage
// (Module.keepProgress); a start that throws is shown on the page's error screen
// (Module.startFailed).

#include <emscripten.h>

#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/BattleScreen.h"
#include "app/RenderScenes.h"
#include "app/StillBattle.h"
#include "campaign/CampaignFlow.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Resources.h"
#include "platform/ui/DrawList.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebPixelCanvas.h"
#include "platform/web/WebWindow.h"
#include "services/storage/SaveData.h"

namespace {

// What the page runs for as long as it is open: main returns, the browser calls back.
struct Page {
    Platform::WebAudio audio;  // before the engine: its scene's sources close their voices on it
    Platform::Engine engine;
    std::unique_ptr<Platform::WebWindow> window;
    bool keepAsked = false;  // the browser was asked to keep the saved progress
};

// After the first win (the player's level moves past the first) the saved progress is worth
// keeping from the browser's eviction.
void AskToKeepProgress(Page& page) {
    if (page.keepAsked || Kolvar::SaveData::Instance().lv == 0) return;
    page.keepAsked = true;
    EM_ASM({
        if (Module.keepProgress) Module.keepProgress();
    });
}

// The battle screen with units allied units spread over the field, held still.
void StillBattle(Platform::Engine& engine, int units) {
    if (!Kolvar::StartStillBattle(engine, units))
        throw std::runtime_error("the benchmark's battle did not start");
}

// The render scenes on the page's canvas, each handed to the page once drawn.
void DrawScenes() {
    Platform::Engine engine;
    Kolvar::RenderScenes scenes(engine);
    Platform::WebPixelCanvas canvas;
    const std::vector<std::string>& names = Kolvar::RenderScenes::Names();
    for (size_t i = 0; i < names.size(); ++i) {
        const Kolvar::RenderScenes::Size size = Kolvar::RenderScenes::SizeOf(i);
        canvas.SetSize(size.width, size.height);
        const Platform::DrawList& list = scenes.Build(i);
        canvas.Draw(list);
        canvas.HandToPage(names[i], list.items.size());
    }
    EM_ASM({ Module.picturesDone = true; });
}

}  // namespace

int main() {
    Platform::Resources::SetRoot("/resources");
    Platform::Files::SetDefaultDataDir("/data");
    const int benchUnits =
        EM_ASM_INT({ return parseInt(new URLSearchParams(location.search).get('bench')) || 0; });
    const bool scenes = EM_ASM_INT({ return new URLSearchParams(location.search).has('scenes'); });
    try {
        if (scenes) {
            DrawScenes();
            return 0;
        }
        auto* page = new Page;  // lives as long as the page; the browser ends it
        Platform::AudioOutput::Use(&page->audio);
        page->audio.StartOnFirstGesture();
        page->engine.SetQuitAllowed(false);
        Kolvar::RegisterScreens(page->engine, {}, benchUnits <= 0);
        if (benchUnits > 0) StillBattle(page->engine, benchUnits);
        page->window = std::make_unique<Platform::WebWindow>(page->engine);
        page->window->OnHidden([page](bool hidden) { page->audio.SetHidden(hidden); });
        page->window->OnFrame([page] {
            page->audio.Update();
            AskToKeepProgress(*page);
        });
        page->window->Run(benchUnits > 0 ? "" : Kolvar::Campaign::HOME_SCENE);
    } catch (const std::exception& e) {
        std::cerr << "kolvar: " << e.what() << "\n";
        EM_ASM(
            {
                if (Module.startFailed) Module.startFailed(UTF8ToString($0));
            },
            e.what());
        return 1;
    }
    return 0;
}
