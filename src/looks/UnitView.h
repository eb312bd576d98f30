#pragma once
// On a unit's visual: at every new life it dresses the skeleton in its side's team colours
// (the side's skin of its kind's art) and plays the spawn sound; a drop in health plays the hit
// sound and the fall the death sound.

#include <memory>

#include "platform/engine/Component.h"

namespace Platform {
class SkeletonComponent;
}  // namespace Platform

namespace Kolvar {

class BattleSounds;
class LogicGame;
class Unit;
class UnitArtBook;

class UnitView : public Platform::ComponentBase<UnitView> {
  public:
    Unit* unit = nullptr;  // the unit shown
    Platform::SkeletonComponent* skeleton = nullptr;
    LogicGame* game = nullptr;               // for the side lists
    BattleSounds* sounds = nullptr;          // may be none
    std::shared_ptr<const UnitArtBook> art;  // the side skins; none: "ally" and "enemy"

    // The late update reads the unit first: the frame asks for it a few calls ahead.
    void OnCreate() override { SetFrameData(unit); }
    void OnLateUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    // The rare steps, kept out of the frame's check.
    [[gnu::noinline]] void NewLife();
    [[gnu::noinline]] void Hurt();

    int shownUid_ = -1;
    int lastHp_ = 0;
};

}  // namespace Kolvar
