#pragma once
// Styles a damage number: a dark outline copy of its text behind it, a pop when it appears and
// a fade over its last part.

#include "platform/engine/Component.h"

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

    void OnLateUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;
};

}  // namespace Kolvar
