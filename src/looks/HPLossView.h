#pragma once
// Styles a damage number: a dark outline copy of its text behind it, a pop when it appears and
// a fade over its last part. It writes only what changed since its last frame (most of a
// number's life shows it whole and at rest).

#include "platform/engine/Component.h"
#include "platform/engine/Transient.h"

namespace Platform {
class GameObject;
class Text;
}  // namespace Platform

namespace Kolvar {

class HPLoss;

class HPLossView : public Platform::ComponentBase<HPLossView> {
  public:
    HPLoss* number = nullptr;
    Platform::Text* outline = nullptr;
    Platform::GameObject* label = nullptr;  // scaled for the pop

    // The late update reads the number first: the frame asks for it a few calls ahead.
    void OnCreate() override { SetFrameData(number); }
    void OnLateUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    // Writes the looks of the number's stage (kept out of the frame's check).
    [[gnu::noinline]] void Write(float alpha, float pop);

    // What the last frame wrote (nothing yet: a show count no number has).
    Platform::Transient<unsigned> shows_ = ~0u;
    float alpha_ = 0, pop_ = 0;
};

}  // namespace Kolvar
