#pragma once
// What the battle screen cannot be built without: readable unit and attack tables whose rows can
// work, both cores and their skeletons. Checked before any part of the screen is built, so that a
// failure gives one message naming what is missing and where instead of a battle without cores:
// the headless battle prints it and exits 1, the window shows it in a dialog whose button ends
// the game (exit 1).

#include <string>

#include "platform/skeleton/SkeletonDataAsset.h"

namespace Platform {
class Scene;
}

namespace Kolvar {

// The first problem found (and how many more the tables have); "" when the battle can start.
std::string BattleResourceProblem();

// The screen shown instead of the battle (or, without the text table, instead of any screen):
// the canvas, the service layers and the message dialog with the problem, whose button asks the
// application to quit.
void BuildCannotStartScreen(Platform::Scene& scene, const std::string& problem);

// The skeleton at path; throws std::runtime_error naming it and the resources folder.
Platform::SkeletonDataAssetRef LoadSkeleton(const std::string& path);

}  // namespace Kolvar
