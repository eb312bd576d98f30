#pragma once
// The soak: `kolvar --headless --soak SECONDS` plays headless battles back to back in one
// process for SECONDS of wall-clock time, reloading the battle screen for each, with scripted
// taps on the spawn buttons. Each minute it prints one line of figures: battles played, frames,
// the largest pool sizes seen, the scene's object count and the resident memory from
// /proc/self/statm, so that growth shows.

#include <iosfwd>
#include <string>

namespace Kolvar {

struct SoakOptions {
    double seconds = 60;        // wall-clock time to keep playing
    double reportEvery = 60;    // wall-clock seconds between figure lines
    float battleSeconds = 240;  // battle-clock limit of one battle
    std::string levelFile;      // empty: the shipped file
};

// Reads "--soak SECONDS" (a whole number of 1 or more); throws std::invalid_argument naming the
// option and the bad value.
double ParseSoakSeconds(const std::string& text);

// Plays battles until the time is up; returns 0 when every battle started and played without an
// error logged, 2 when the level file cannot be read, 1 when a battle could not be built or
// started or an error was logged.
int RunHeadlessSoak(const SoakOptions& options, std::ostream& out, std::ostream& err);

// Resident memory of this process in kibibytes from /proc/self/statm; 0 where it cannot be read.
long ResidentKiB();

}  // namespace Kolvar
