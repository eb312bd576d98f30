#pragma once
// ProgressText: a whole number shown as money text (1.234.567) on the label of its object,
// counting toward a target over about 60 frames (at least 1 per frame).

#include "platform/engine/Component.h"

namespace Platform {
class Text;
}

namespace Kolvar {

class ProgressText : public Platform::ComponentBase<ProgressText> {
  public:
    int currentValue = 0;  // the number shown now
    int targetValue = 0;   // the number being approached

    // Shows cur at once.
    void Set(int cur);
    // Starts counting toward value: a 60th of the difference per frame, at least 1.
    void TargetValue(int value);

    // Takes the label of the same object.
    void OnCreate() override;
    // One step toward the target, shown.
    void OnUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    // Writes currentValue to the label as money text.
    void Show();

    Platform::Text* txt = nullptr;  // the label on the same object
    float d = 1;                    // signed step per frame
};

}  // namespace Kolvar
