#pragma once
// `kolvar --headless --campaign`: the headless battle (HeadlessBattle.h, the same options, trace
// and summary) played as the campaign plays it for the player record and progress in the data
// folder: the level the map would open (or --level's), food and cooldowns unless free spawning
// is on, and the unit levels bought in the barracks for the units the --spawn taps send. It
// reads the record and saves nothing; the first battle's tutorial is not shown.

#include <iosfwd>

#include "tools/HeadlessBattle.h"

namespace Kolvar {

// Plays the battle; the exit codes of RunHeadlessBattle.
int RunHeadlessCampaign(BattleOptions options, std::ostream& out, std::ostream& err);

}  // namespace Kolvar
