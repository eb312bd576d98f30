#pragma once
// The battle screen's drag-to-row spawning: the lane's row under a screen point (through the
// battle's camera), given to every spawn button, and the field's band, row line and ghost that
// show a drag (SpawnDragView).

#include <memory>
#include <optional>

#include "platform/engine/Vec3.h"

namespace Platform {
class GameObject;
class Scene;
}  // namespace Platform

namespace Kolvar {

class BtnSpawn;
class LogicGame;
class UnitArtBook;

// How far above and below the tap band a finger still counts as on the lane (field units).
constexpr float kLaneMargin = 150;

// The row (a height above the allied core) under the screen point of scene's battle, or
// nothing where the point is off the lane: beyond the cores or further from the band than
// kLaneMargin.
std::optional<float> LaneRowAt(const Platform::Scene& scene, Platform::Vec2 screenPoint);

// Gives the template button the lane's rows and builds the drag's looks on the field.
void BuildSpawnDrag(Platform::GameObject* field, LogicGame* game, BtnSpawn* button,
                    std::shared_ptr<const UnitArtBook> art);

}  // namespace Kolvar
