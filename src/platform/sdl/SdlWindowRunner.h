#pragma once
// SdlWindowRunner: the SDL window backend as the application sees it (see WindowRunner). The
// window keeps saved data in SDL's per-user folder unless KOLVAR_DATA_DIR says otherwise;
// screenshots, like headless runs, never touch it.
//
// Sound (SdlAudio) opens in RunWindow between the window and the first scene and closes after
// the quit; the engine's audio sources play on it meanwhile.

#include "platform/backend/WindowRunner.h"

namespace Platform {

class SdlWindowRunner : public WindowRunner {
  public:
    bool HasDisplay() override;
    void RunWindow(Engine& engine, const WindowOptions& options) override;
    void WriteScreenshot(const DrawList& list, const std::string& path, int width,
                         int height) override;

    // Makes SDL's per-user folder for the game the default data folder; false (and a warning
    // in the log) when there is none. With KOLVAR_DATA_DIR set it looks for none: true.
    static bool UsePerUserDataFolder();
};

}  // namespace Platform
