#pragma once
// The level map, "MapScene": one node per level of the shipped level file along a winding road,
// each LOCKED, NEW or NOW by the player's level, with the best stars won; money, experience and
// the player's level along the top. A node that is open plays its level; Home and Settings sit
// in the top bar.

namespace Platform {
class Engine;
class Scene;
}  // namespace Platform

namespace Kolvar {

void RegisterMapScreen(Platform::Engine& engine);
void BuildMapScreen(Platform::Scene& scene);

}  // namespace Kolvar
