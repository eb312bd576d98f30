#pragma once
// The barracks, "BarracksScene", reached from the level map: a card for every unit kind the
// player has unlocked (its figure, name, rarity frame, level, health and damage now and after
// the next level, and Upgrade with the price), the money counting down as it is spent, and
// "Not enough money" when a level costs more than the player has. A long press on a card, or
// its i, opens the unit card: what the kind is good and weak against. Map goes back.

namespace Platform {
class Engine;
class Scene;
}  // namespace Platform

namespace Kolvar {

void RegisterBarracksScreen(Platform::Engine& engine);
void BuildBarracksScreen(Platform::Scene& scene);

}  // namespace Kolvar
