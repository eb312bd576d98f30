#pragma once
// `kolvar level sim FILE [options]`: plays every level of a level file with each scripted
// strategy (SimBattle.h) over several seeds and prints a table per level: wins, the median
// battle time, the median health left on both cores and the share of enemy units that walked
// past the army to the core (SimBattlePasses.h). Battles run side by side in battle
// processes reused across battles (SimPool.h); progress and the battles a second go to standard
// error.
//
//   --economy        play by the campaign's rules: food, cooldowns, the level's enemy core health
//   --campaign-run   play the whole campaign in order per seed instead (LevelSimCampaign.h)
//   --seeds N        seeds 1 to N for every level and strategy (default 8)
//   --jobs N         battles at once (default: every core)
//   --max-seconds T  battle-clock limit of one battle (default 600)
//   --csv FILE|-     every battle as a CSV row, for scripts/plot-balance.py
//
// Exit codes: 0 done; 2 bad usage or a file that cannot be played; 1 a battle process failed.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "data/Level.h"

namespace Kolvar {

// terminal: err is a terminal, where the progress is one line rewritten in place.
int RunLevelSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                bool terminal = false);

std::string LevelSimUsage();
// The levels of a level file for the simulations; says why on err and gives nothing when the
// file cannot be read or holds no level.
std::optional<std::vector<WorldEditor::Level>> ReadSimLevels(const std::string& file,
                                                             std::ostream& err);

// The options of level sim, for the completion ("--economy", "--seeds", ...).
std::vector<std::string> LevelSimOptionNames();

}  // namespace Kolvar
