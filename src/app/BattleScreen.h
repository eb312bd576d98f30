#pragma once
// The battle screen, the scene "DemoScene": a camera, the battle component, one field object at
// the world origin holding both cores and every pool's templates (a unit per kind of the roster,
// an attack per attack kind, the health bar and the damage number), and a canvas with the spawn
// buttons. Each part of the screen has its own builder; the look of each template is one small
// function reading the Theme (looks/Theme.h), the unit kinds' art comes from UnitArt.

#include <string>

#include "platform/ui/Color.h"

namespace Platform {
class Engine;
class GameObject;
class Scene;
}  // namespace Platform

namespace Kolvar {

class LogicGame;
class UnitData;

// Where the cores stand on the field.
constexpr float kAllyCoreX = -800;
constexpr float kEnemyCoreX = 800;

// Registers "DemoScene"; its battle plays the level file at loadPath (empty: the shipped one).
void RegisterBattleScreen(Platform::Engine& engine, const std::string& loadPath = {});

// Builds the battle screen into scene.
void BuildBattleScreen(Platform::Scene& scene, const std::string& loadPath);

// The battle's canvas, the root object "Canvas" of the screen. The spawn buttons live on it;
// the service layers (popups, loading cover, toasts, tutorial) are to be built on it too.
Platform::GameObject* BuildBattleCanvas(Platform::Scene& scene);

// The battle component of a scene built by BuildBattleScreen, or nullptr.
LogicGame* FindBattle(const Platform::Scene& scene);

}  // namespace Kolvar
