#pragma once
// The headless backend: the reference implementation of the backend contract. A screen of
// 1920 x 1080 reference pixels unless told another shape, a fixed step given by the caller, pointer
// input injected through the engine's Input, no window and no output. Tests, simulations and tools
// run on it.

#include "platform/engine/Engine.h"

namespace Platform {

class HeadlessBackend {
  public:
    // Sets the 16:9 screen shape. The data folder is not chosen here: Files::PersistentDataPath
    // takes KOLVAR_DATA_DIR, the window backend's per-user folder or a folder of this process.
    explicit HeadlessBackend(Engine& engine, float dt = 1.0f / 60.0f);

    // Steps one frame of the fixed delta.
    void Step() { engine_.Step(dt_); }
    // Steps n frames.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            Step();
    }
    float dt() const { return dt_; }
    void SetDt(float dt) { dt_ = dt; }
    Input& input() { return engine_.input(); }
    // The screen of a display of width x height pixels (Canvas::ScreenSizeFor), a pixel taken
    // as a point.
    void SetDisplaySize(int width, int height);

  private:
    Engine& engine_;
    float dt_;
};

}  // namespace Platform
