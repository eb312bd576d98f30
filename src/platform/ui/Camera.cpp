/*
 * Derives screen mapping from the current engine, with 16:9 values when there is none: half height
 * 540 over size 270 gives 2.
 */
#include "platform/ui/Camera.h"

#include "platform/engine/Engine.h"

namespace Platform {

float Camera::PixelsPerUnit() const {
    const Engine* e = Engine::Current();
    const float halfHeight = e ? e->ScreenSize().y * 0.5f : 540.0f;
    return orthographicSize > 0 ? halfHeight / orthographicSize : 1;
}

float Camera::Aspect() const {
    const Engine* e = Engine::Current();
    return e ? e->ScreenAspect() : 16.0f / 9.0f;
}

}  // namespace Platform
