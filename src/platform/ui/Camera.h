#pragma once
// Camera: an orthographic view of the world. The orthographic size is half the visible height
// in world units; half the screen's height in reference pixels (540 on a 16:9 screen) shows one
// world unit per reference pixel, the camera's position at the screen centre.

#include "platform/engine/Component.h"

namespace Platform {

class Camera : public ComponentBase<Camera> {
  public:
    float orthographicSize = 540;
    // Width over height of the screen the camera shows on.
    float Aspect() const;
    // Screen reference pixels per world unit.
    float PixelsPerUnit() const;
};

}  // namespace Platform
