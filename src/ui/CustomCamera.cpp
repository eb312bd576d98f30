/*
 * Each frame refits the camera first and eases second, so a refit, which sets both sizes, leaves
 * nothing to ease in that frame.
 */
#include "ui/CustomCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace Kolvar {

Platform::Camera* CustomCamera::Cam() {
    if (!cam) cam = GetComponent<Platform::Camera>();
    return cam;
}

void CustomCamera::SetCurrentSize(float width) {
    const Platform::Camera* c = Cam();
    const Platform::Engine* engine = Platform::Engine::Current();
    const float aspect = c ? c->Aspect() : engine ? engine->ScreenAspect() : 16.0f / 9.0f;
    // The visible height is width / aspect, and the size is half of it: 1920 across at 16:9 gives
    // 1080 / 2 = 540.
    currentSize = width / aspect * 0.5f;
}

void CustomCamera::CheckCamera() {
    Platform::Camera* c = Cam();
    if (!fitScreen || !c) return;
    const float aspect = c->Aspect();
    if (aspect == fittedAspect_) return;
    fittedAspect_ = aspect;
    currentSize = std::max(baseSize, minW / aspect);
    c->orthographicSize = currentSize;  // a new shape is shown fitted at once, not eased
}

void CustomCamera::OnUpdate() {
    CheckCamera();
    Platform::Camera* c = Cam();
    if (!c) return;
    float& size = c->orthographicSize;
    if (size == currentSize) return;
    // Without this snap a size of 540.5 would swing between 539.5 and 540.5 around a target of
    // 540.
    if (std::fabs(size - currentSize) <= step)
        size = currentSize;
    else
        size += size > currentSize ? -step : step;
}

}  // namespace Kolvar
