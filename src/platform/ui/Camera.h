#pragma once
// Camera: an orthographic view of the world. The orthographic size is half the visible height
// in world units; 540 shows one world unit per reference pixel, origin at the screen centre.

#include "platform/engine/Component.h"

namespace Platform {

class Camera : public ComponentBase<Camera> {
  public:
    float orthographicSize = 540;
    // Width over height of the screen the camera shows on.
    float Aspect() const;
    // Screen reference pixels per world unit.
    float PixelsPerUnit() const { return orthographicSize > 0 ? 540.0f / orthographicSize : 1; }
};

}  // namespace Platform
