#pragma once
// The headless battle: `kolvar --headless` plays the battle screen without a window until a core
// falls or a time limit passes, then prints a one-line summary. Options (each takes a value):
//
//   --level-file PATH   the level file (default: the shipped one)
//   --level N           zero-based level index (default: the player's level); with --wave the
//                       battle starts as the editor's test play does
//   --wave W            zero-based wave to start at (default 0)
//   --seed S            seed of the engine's generator (default 1)
//   --dt SECONDS        frame time (default 1/60)
//   --max-seconds T     battle-clock limit (default 600)
//   --spawn LIST        player taps: comma-separated TIME:ID pairs, each applied after the first
//                       frame whose battle clock has passed TIME
//   --trace PATH|-      one JSON object per line per battle event, to a file or standard output
//                       (then the summary goes to standard error)
//
// `--frames N` stops the battle after N frames at the latest. `--economy` plays with the
// campaign's food and cooldowns: a tap the rule refuses is dropped (the trace has no spawn for
// it) and the summary counts them. `--campaign` (HeadlessCampaign.h) plays as the campaign does
// for the player record in the data folder.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class Scene;
}

namespace Kolvar {

class EconomyGate;
class LogicGame;

// The frame times a battle is stepped at (--dt, and every frame of a recording played back).
inline constexpr float kLeastFrameTime = 0.0001f;
inline constexpr float kMostFrameTime = 1.0f;
inline constexpr const char* kFrameTimeRange = "0.0001 to 1";

// One player tap: the spawn button of unit kind id, once the battle clock has passed time.
struct SpawnTap {
    float time = 0;
    int id = 0;
};

struct BattleOptions {
    std::string levelFile;     // empty: the shipped file
    std::optional<int> level;  // zero-based; none: the player's level
    std::optional<int> wave;   // zero-based; none: 0
    std::uint64_t seed = 1;
    float dt = 1.0f / 60.0f;
    float maxSeconds = 600;
    std::vector<SpawnTap> spawn;  // in time order
    std::string trace;            // empty: none; "-": standard output
    std::optional<int> frames;    // at most this many frames
    bool economy = false;         // --economy: taps pay food and wait for cooldowns
    // Sets the built battle up for its level (0-based) before it starts, in place of
    // --economy's gate; returns the food gate it made, if any (its refusals are counted).
    std::function<EconomyGate*(Platform::Scene&, LogicGame&, int level)> prepare;
};

// Reads option and value pairs ("--seed", "7", ...; the command line's table lists them);
// throws std::invalid_argument with a one-line message naming the option and the bad value.
BattleOptions ParseBattleOptions(const std::vector<std::string>& args);

// Plays the battle; returns the exit code: 0 played, 2 when the battle cannot start with these
// options (a level or wave the file does not hold, an unreadable file, an unknown tap kind,
// an unwritable trace), 1 when the screen cannot be built.
int RunHeadlessBattle(const BattleOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Kolvar
