#pragma once
// CustomCamera: eases its camera's orthographic size (half the visible height, world units)
// toward a wanted size by a fixed step per frame. SetCurrentSize turns a visible width into that
// wanted size for the screen's shape.
//
// With fitScreen on, the camera follows the screen's shape: whenever the shape changes (and on
// the first frame) CheckCamera sets the wanted size and the camera's own at once to the
// smallest that shows at least minW * 2 world units across and baseSize * 2 up. A wider screen
// shows more of the world at the sides; a narrower one fits the width and shows more above and
// below. With the defaults that keeps one world unit one reference pixel of the canvas.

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
    bool fitScreen = false;           // follow the screen's shape (see above)

    // The camera of the same object (looked up once), or nullptr.
    Platform::Camera* Cam();
    // Wants the size that shows exactly width world units across on the current screen.
    void SetCurrentSize(float width);
    // With fitScreen: fits the camera to the screen's shape when it changed since the last check.
    void CheckCamera();
    void OnEnable() override {}
    // One step of the size toward currentSize.
    void OnUpdate() override;

    void VisitReferences(Platform::ReferenceVisitor& visit) override { visit(cam); }

  private:
    float fittedAspect_ = 0;  // the screen shape of the last fit; 0: none yet
};

}  // namespace Kolvar
