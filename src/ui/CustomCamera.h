#pragma once
// CustomCamera: eases its camera's orthographic size (half the visible height, world units)
// toward a wanted size by a fixed step per frame. SetCurrentSize turns a visible width into that
// wanted size for the screen's shape.

#include "platform/engine/Component.h"
#include "platform/ui/Camera.h"

namespace Kolvar {

class CustomCamera : public Platform::ComponentBase<CustomCamera> {
  public:
    Platform::Camera* cam = nullptr;  // the camera of the same object, found at first use
    float minW = 960;                 // a screen setting no step reads
    float baseSize = 540;             // a screen setting no step reads
    float currentSize = 540;          // the wanted orthographic size
    float step = 1;                   // change of the size per frame, world units

    // The camera of the same object (looked up once), or nullptr.
    Platform::Camera* Cam();
    // Wants the size that shows exactly width world units across on the current screen.
    void SetCurrentSize(float width);
    // Nothing to check yet.
    void CheckCamera() {}
    void OnEnable() override {}
    // One step of the size toward currentSize.
    void OnUpdate() override;

    void VisitReferences(Platform::ReferenceVisitor& visit) override { visit(cam); }
};

}  // namespace Kolvar
