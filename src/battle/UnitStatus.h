#pragma once
// UnitStatus: what a unit is doing. A unit only ever enters IDLE, MOVE and ATTACK; hits and
// death are shown by animations and leave the status as it is.

#include <cstdint>

namespace Kolvar {

enum class UnitStatus : std::int32_t { IDLE = 0, MOVE = 1, ATTACK = 2, HIT = 3, DIE = 4 };

}  // namespace Kolvar
