#pragma once
// SpawnRowFit: on a small display (a phone held sideways, its screen under 600 points tall) the
// spawn button row spreads across the screen clear of the safe sides and its buttons grow with
// it, so that names, costs and locks are read and tapped at a phone's size; their name plates
// widen to the face. On a larger display the row keeps its design pitch and size. It follows
// the display when its shape changes.

#include "platform/engine/Component.h"
#include "platform/engine/Vec3.h"

namespace Platform {
class Anchor;
class RowLayout;
}  // namespace Platform

namespace Kolvar {

class SpawnRowFit : public Platform::ComponentBase<SpawnRowFit> {
  public:
    Platform::RowLayout* layout = nullptr;  // the row's
    Platform::Anchor* anchor = nullptr;     // holds the row above the bottom edge
    float bottomGap = 17;                   // between the buttons and the bottom edge

    void OnUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

    // How much the buttons of a row of count grow on a screen (reference pixels) shown at
    // pointsPerPixel: 1 on a large display.
    static float ScaleFor(Platform::Vec2 screen, float pointsPerPixel, int count);

  private:
    float shown_ = 0;
    int shownCount_ = 0;
};

}  // namespace Kolvar
