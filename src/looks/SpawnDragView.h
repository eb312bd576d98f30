#pragma once
// SpawnDragView: what the field shows while a spawn button is dragged. The tap band beside the
// allied core lights up, a line marks the row a drop would send to, and a ghost of the dragged
// kind (its figure, faint) stands where the unit will appear. Off the lane (or back over the
// button) only the band shows, so the player sees where to let go; with no drag nothing shows.

#include <memory>

#include "platform/engine/Component.h"

namespace Platform {
class Image;
class WorldSkeleton;
}  // namespace Platform

namespace Kolvar {

class LogicGame;
class UnitArtBook;

class SpawnDragView : public Platform::ComponentBase<SpawnDragView> {
  public:
    // --- Settings (with the screen) ---
    LogicGame* game = nullptr;                 // its buttons and its allied core
    Platform::Image* band = nullptr;           // the tap band, on the field
    Platform::Image* rowLine = nullptr;        // the row a drop would send to
    Platform::WorldSkeleton* ghost = nullptr;  // the dragged kind's figure
    std::shared_ptr<const UnitArtBook> art;

    void OnUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    void ShowGhost(int kindId, float x, float y);
    int ghostKind_ = -1;
};

}  // namespace Kolvar
