#pragma once
// What the battle screen cannot be built without: readable unit and attack tables whose rows can
// work, both cores and their skeletons. Checked before any part of the screen is built, so that a
// failure leaves an empty screen and one message naming what is missing and where.

#include <string>

#include "platform/skeleton/SkeletonDataAsset.h"

namespace Kolvar {

// Throws std::runtime_error with the first problem found (and how many more the tables have).
void CheckBattleResources();

// The skeleton at path; throws std::runtime_error naming it and the resources folder.
Platform::SkeletonDataAssetRef LoadSkeleton(const std::string& path);

}  // namespace Kolvar
