#pragma once
// `kolvar level sim FILE [options]`: plays every level of a level file with each scripted
// strategy (SimBattle.h) over several seeds and prints a table per level: wins, the median
// battle time, the median health left on both cores and the share of enemy units that walked
// past the army to the core (SimBattlePasses.h). Battles run side by side, each in a
// process of its own; a progress line goes to standard error.
//
//   --economy        play by the campaign's rules: food, cooldowns, the level's enemy core health
//   --campaign-run   play the whole campaign in order per seed instead (LevelSimCampaign.h)
//   --seeds N        seeds 1 to N for every level and strategy (default 8)
//   --jobs N         battles at once (default: every core)
//   --max-seconds T  battle-clock limit of one battle (default 600)
//   --csv FILE       every battle as a CSV row, for scripts/plot-balance.py
//
// Exit codes: 0 done; 2 bad usage or a file that cannot be played; 1 a battle process failed.

#include <iosfwd>
#include <string>
#include <vector>

namespace Kolvar {

int RunLevelSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

std::string LevelSimUsage();

}  // namespace Kolvar
