/*
 * Gives the engine a fixed screen size at construction, and later one derived from a display's
 * pixels.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/ui/Canvas.h"

namespace Platform {

HeadlessBackend::HeadlessBackend(Engine& engine, float dt) : engine_(engine), dt_(dt) {
    engine_.SetScreenSize({1920, 1080});
}

void HeadlessBackend::SetDisplaySize(int width, int height) {
    const Vec2 screen =
        Canvas::ScreenSizeFor(static_cast<float>(width), static_cast<float>(height));
    engine_.SetScreenSize(screen);
    // A width of 960 with screen.x at 1920 gives 0.5; a zero screen.x would divide by zero, so the
    // ratio is then not set.
    if (screen.x > 0) engine_.SetPointsPerPixel(static_cast<float>(width) / screen.x);
}

}  // namespace Platform
