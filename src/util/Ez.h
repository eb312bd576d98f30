#pragma once
// Ez: the game's static utility class. Each group of members lives in its own header and Ez
// gathers them: the frame clock and positions (EzPosition) and the plain pool (EzPool).

#include "util/EzPool.h"
#include "util/EzPosition.h"

namespace Kolvar {

class Ez : public EzPosition, public EzPool {};

}  // namespace Kolvar
