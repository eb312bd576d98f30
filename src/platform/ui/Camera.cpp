#include "platform/ui/Camera.h"

#include "platform/engine/Engine.h"

namespace Platform {

float Camera::Aspect() const {
    const Engine* e = Engine::Current();
    return e ? e->ScreenAspect() : 16.0f / 9.0f;
}

}  // namespace Platform
