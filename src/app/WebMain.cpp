// kolvar in a web page: both screens on the page's canvas, starting on the home screen. The
// page's script mounts the data folder (/data, kept in IndexedDB) before this runs; the
// resources are packed with the program under /resources.

#include <exception>
#include <iostream>

#include "app/Application.h"
#include "campaign/CampaignFlow.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Resources.h"
#include "platform/web/WebWindow.h"

namespace {

// What the page runs for as long as it is open: main returns, the browser calls back.
struct Page {
    Platform::Engine engine;
    Platform::WebWindow window{engine};
};

}  // namespace

int main() {
    Platform::Resources::SetRoot("/resources");
    Platform::Files::SetDefaultDataDir("/data");
    try {
        auto* page = new Page;  // lives as long as the page; the browser ends it
        Kolvar::RegisterScreens(page->engine);
        page->window.Run(Kolvar::Campaign::HOME_SCENE);
    } catch (const std::exception& e) {
        std::cerr << "kolvar: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
