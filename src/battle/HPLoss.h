#pragma once
// HPLoss: a floating damage number that rises from the unit that was hit, one field unit per
// frame, and disappears after one second of scaled time.

#include "platform/engine/Component.h"
#include "platform/engine/Transient.h"
#include "platform/ui/Text.h"

namespace Kolvar {

class HPLoss : public Platform::ComponentBase<HPLoss> {
  public:
    static constexpr float hideTime = 1.0f;  // seconds a number stays
    Platform::Text* txt = nullptr;           // shows the number
    float timer = 0;                         // seconds since the number appeared
    // Counts the calls of Show: a view follows the text by it without comparing texts.
    Platform::Transient<unsigned> shows = 0;

    // Shows "-{damage}" in plain decimal digits.
    void Show(int damage);
    // The rise reads the number's object first: the frame asks for it a few calls ahead.
    void OnCreate() override { SetFrameData(gameObject()); }
    // Rises and hides when the time is up.
    void OnUpdate() override;

    void VisitReferences(Platform::ReferenceVisitor& visit) override { visit(txt); }
};

}  // namespace Kolvar
