#pragma once
// ProgressImage: moves a picture's fill toward a target value, one step per frame. The fill
// shows only the fractional part of the value, so a value can run over several whole turns (an
// experience bar); funcFull runs each time the fill wraps.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/ui/Image.h"

namespace Kolvar {

class ProgressImage : public Platform::ComponentBase<ProgressImage> {
  public:
    Platform::Image* img = nullptr;  // the bar; its fill amount shows the value
    std::function<void()> funcFull;  // runs when the fill wraps
    float currentValue = 0;          // the value shown now
    float targetValue = 0;           // the value being approached
    float min = 0.001f;              // the smallest step per frame; the largest is 20 x min
    float d = 0.01f;                 // signed step per frame

    // Shows cur at once and stores the wrap callback.
    void Set(float cur, std::function<void()> full);
    // Starts moving toward value: the difference in 60 frames, the step kept between min and
    // 20 x min.
    void SetTargetValue(float value);
    // One step toward the target.
    void OnUpdate() override;

    void VisitReferences(Platform::ReferenceVisitor& visit) override { visit(img); }

  private:
    // Shows the fractional part of a value (a fill is 0 to 1).
    void ShowFill(float value);
};

}  // namespace Kolvar
