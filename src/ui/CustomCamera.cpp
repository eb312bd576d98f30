#include "ui/CustomCamera.h"

#include <cmath>

namespace Kolvar {

Platform::Camera* CustomCamera::Cam() {
    if (!cam) cam = GetComponent<Platform::Camera>();
    return cam;
}

void CustomCamera::SetCurrentSize(float width) {
    Platform::Camera* c = Cam();
    const float aspect = c ? c->Aspect() : 16.0f / 9.0f;
    currentSize = width / aspect * 0.5f;
}

void CustomCamera::OnUpdate() {
    Platform::Camera* c = Cam();
    if (!c) return;
    float& size = c->orthographicSize;
    if (size == currentSize) return;
    if (std::fabs(size - currentSize) <= step)
        size = currentSize;
    else
        size += size > currentSize ? -step : step;
}

}  // namespace Kolvar
