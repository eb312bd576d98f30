#pragma once
// LevelChecks: what in a level list would trouble the editor or the battle, found the same way
// for `kolvar level check` and for the editor's checks panel. Levels, waves and entries are
// named one-based, the way the editor's labels count them ("level 1, wave 2, entry 3").
//
// Entries are numbered as the editor's entry list shows them: by appearance time, entries of
// equal time in the wave's order.
//
// The checks: a file without levels; a level without waves; an entry that is not a unit (the
// battle drops it); a unit id that is not one of the roster's kinds (the battle refuses the
// level, LevelCheck); a negative appearance or idle time; a very late appearance time (more
// than an hour of battle); an appearance time the battle's clock never reaches, so that its
// wave never ends; an entry outside the field the battle shows; entries due before their wave
// starts on the battle's clock, which all appear at once as the wave loads (once a wave); and,
// as a matter of the editor's layout only (the battle does not mind), a card lying on an
// earlier card of its wave (once a card).
//
// Each finding has a severity: an error stops the battle or loses the entry (no levels, an
// unknown unit, a time the clock never reaches), a warning is most likely a mistake, a note a
// matter of the layout.

#include <string>
#include <vector>

#include "data/Level.h"

namespace WorldEditor {

enum class Severity { Error, Warning, Note };
// "error", "warning", "note".
const char* SeverityName(Severity s);

struct LevelFinding {
    int level = -1;  // zero-based; -1 for none
    int wave = -1;
    int entry = -1;       // zero-based, in the wave's (the file's) order
    std::string what;     // "negative timeAppear -5"
    bool layout = false;  // a matter of the editor's layout, not of the battle
    Severity severity = Severity::Warning;
    std::string kind;  // what kind of finding, for grouping: "negative time"
    int place = -1;    // zero-based place of the entry in the entry list

    // Where it is, one-based: "level 1, wave 2, entry 3" (as much as is known; the entry as the
    // list numbers it); "the file" for the file as a whole.
    std::string Where() const;
    bool operator==(const LevelFinding&) const = default;
};

// The places of a wave's entries in the entry list: place[i] for entry i.
std::vector<int> ListPlaces(const Wave& wave);

// Appearance times above this are very late: over an hour of battle.
constexpr float kVeryLateTime = 3600;
// Appearance times the battle clock does not reach in a battle: a 32-bit float clock counting
// frames of 1/60 s stops advancing near 524288 s (at 1/120 s, near 262144 s), long before that.
constexpr float kLatestAppearance = 100000;
// The field the battle shows, centred on the origin (reference pixels).
constexpr float kFieldHalfWidth = 960;
constexpr float kFieldHalfHeight = 540;
// Cards closer than this in x and in y lie on each other in the editor: a card with its
// buttons above and its two time fields below.
constexpr float kCardWidth = 110;
constexpr float kCardHeight = 250;

// Which findings to look for: those that trouble the battle, or also the editor's layout ones.
enum class CheckScope { Battle, BattleAndLayout };

// Every finding in the levels, in level, wave and entry order. Unit ids are looked up in the
// unit table (UnitData).
std::vector<LevelFinding> CheckLevels(const std::vector<Level>& levels, CheckScope scope);

// The findings of one wave's entries (level and wave as given, for naming); `start` is the
// battle clock when the wave loads (LevelCheck::WaveStarts).
std::vector<LevelFinding> CheckWave(const Wave& wave, int level, int waveIndex, CheckScope scope,
                                    float start = 0);

}  // namespace WorldEditor
