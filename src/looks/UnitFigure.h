#pragma once
// A unit kind's figure on an interface: its skeleton idling, dressed for its side and fitted
// in a box, on a new child of parent. The barracks' cards and the end banner's unlocked card
// show a kind through it.

#include <string>

#include "platform/engine/Vec3.h"

namespace Platform {
class GameObject;
class InterfaceSkeleton;
}  // namespace Platform

namespace Kolvar {

class UnitData;

Platform::InterfaceSkeleton* AddUnitFigure(Platform::GameObject* parent, const std::string& name,
                                           const UnitData& kind, bool enemy, Platform::Vec3 at,
                                           Platform::Vec2 box, float maxScale = 3.0f);
// Shows another kind on a figure made by AddUnitFigure (fitted in the same box).
void SetUnitFigure(Platform::InterfaceSkeleton& figure, const UnitData& kind, bool enemy,
                   Platform::Vec2 box, float maxScale = 3.0f);

}  // namespace Kolvar
