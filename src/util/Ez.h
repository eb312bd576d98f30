#pragma once
// Ez: the game's static utility class. Each group of members lives in its own header and Ez
// gathers them: the frame clock and positions (EzPosition), the plain pool (EzPool), money and
// time text (EzText), weighted draws (EzRandom) and picture sizing (EzImage).

#include "util/EzImage.h"
#include "util/EzPool.h"
#include "util/EzPosition.h"
#include "util/EzRandom.h"
#include "util/EzText.h"

namespace Kolvar {

class Ez : public EzPosition, public EzPool, public EzText, public EzRandom, public EzImage {};

}  // namespace Kolvar
