#pragma once
// How the campaign moves between screens: the home screen, the level map and the battle. A
// level chosen on the map is played through the battle's own request (ManagerScene's level and
// wave), so the battle screen needs nothing new to play it.

#include <string>

namespace Kolvar::Campaign {

constexpr const char* HOME_SCENE = "HomeScene";
constexpr const char* MAP_SCENE = "MapScene";
constexpr const char* BARRACKS_SCENE = "BarracksScene";

// The number of levels in the shipped level file (0 when it cannot be read; the reason is
// logged).
int LevelCount();
// Asks for the battle of level (0-based) of the shipped file at the end of the frame.
void PlayLevel(int level);
// The level the battle screen being built will play: the request's, else the player's (the
// last level for a record beyond the file).
int LevelBeingBuilt();
// Asks for a screen by name at the end of the frame; nothing without a live engine.
void Open(const std::string& scene);

}  // namespace Kolvar::Campaign
