#pragma once
// WorldSkeleton: a skeleton placed in the world (a unit on the battle field). It draws with the
// world objects, far to near by z.

#include "platform/skeleton/SkeletonComponent.h"

namespace Platform {

class WorldSkeleton : public ComponentBase<WorldSkeleton, SkeletonComponent> {};

}  // namespace Platform
