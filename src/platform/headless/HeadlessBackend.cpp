#include "platform/headless/HeadlessBackend.h"

namespace Platform {

HeadlessBackend::HeadlessBackend(Engine& engine, float dt) : engine_(engine), dt_(dt) {
    engine_.SetScreenAspect(1920.0f / 1080.0f);
}

}  // namespace Platform
