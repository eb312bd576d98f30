#pragma once
// `kolvar level sim FILE --campaign-run [--seeds N] [--jobs N] [--max-tries N] [--csv OUT]`: plays
// the whole campaign of a level file in order, once per seed, with the campaign's rules (food,
// the level's enemy core health, unit levels), as two scripted players would:
//
//   mix + upgrades   sends every unlocked kind in turn (SimBattle's mix) and, after every
//                    battle, spends its money on upgrades: the cheapest next level among the
//                    kinds it has unlocked, again while it can pay
//   cheapest         taps the cheapest kind it can send and never upgrades
//
// Each starts with a new record's money, is paid what a victory pays, and retries a lost level
// until it wins or has lost it max-tries times (default 8): then it is stuck and the run ends.
// The table gives the tries per level (median and most over the seeds) and how many runs got
// stuck there; --csv writes a row per level a run reached (player, seed, level, tries, won).
// Each run plays in a process of its own, all cores at once.
//
// Exit codes as `level sim`: 0 done; 2 bad usage or a file that cannot be played; 1 a run failed.

#include <iosfwd>
#include <string>
#include <vector>

namespace Kolvar {

// args: the level sim's arguments without "--campaign-run".
int RunCampaignRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Kolvar
