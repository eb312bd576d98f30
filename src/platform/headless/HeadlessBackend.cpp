#include "platform/headless/HeadlessBackend.h"

#include "platform/ui/Canvas.h"

namespace Platform {

HeadlessBackend::HeadlessBackend(Engine& engine, float dt) : engine_(engine), dt_(dt) {
    engine_.SetScreenSize({1920, 1080});
}

void HeadlessBackend::SetDisplaySize(int width, int height) {
    engine_.SetScreenSize(
        Canvas::ScreenSizeFor(static_cast<float>(width), static_cast<float>(height)));
}

}  // namespace Platform
