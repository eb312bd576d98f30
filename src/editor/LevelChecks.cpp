/*
 * Turns level data into a flat list of findings without changing the levels. CheckLevels reports
 * empty files and empty levels itself, works out when each wave starts, and hands every wave to
 * CheckWave. That puts the wave's one clock finding first, then goes through the entries in file
 * order, adding each entry's own findings and, if the scope asks for it, one about overlapping
 * cards. Findings carry both the file index and the list place of an entry, so the wording can
 * match the numbers on screen.
 */
#include "editor/LevelChecks.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "data/Constants.h"
#include "data/LevelCheck.h"
#include "data/UnitData.h"
#include "util/NumberFormat.h"

namespace WorldEditor {

using Kolvar::NumberFormat;

const char* SeverityName(Severity s) {
    switch (s) {
        case Severity::Error:
            return "error";
        case Severity::Warning:
            return "warning";
        case Severity::Note:
            return "note";
    }
    // Reached only by a value outside the three enumerators; it reads as a warning, the default
    // severity of a finding.
    return "warning";
}

std::string LevelFinding::Where() const {
    std::string where;
    // A negative index adds nothing, not even a separator, so level 0, wave 1 and no entry give
    // "level 1, wave 2".
    auto part = [&](const char* name, int index) {
        if (index < 0) return;
        if (!where.empty()) where += ", ";
        where += std::string(name) + " " + std::to_string(index + 1);
    };
    part("level", level);
    part("wave", wave);
    // The list place wins over the file index because the entry list numbers its rows that way;
    // the file index serves only when no place was set.
    part("entry", place >= 0 ? place : entry);
    return where.empty() ? "the file" : where;
}

// Sorts the indices rather than the entries, then inverts the result. Times 3, 1, 2 give order {1,
// 2, 0}, and from that place {2, 0, 1}: entry 0 stands third in the list.
std::vector<int> ListPlaces(const Wave& wave) {
    const std::vector<Object>& entries = wave.listObj;
    std::vector<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    // The sort has to be stable, so that entries of equal time keep the wave's order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return entries[a].timeAppear < entries[b].timeAppear; });
    std::vector<int> place(entries.size());
    for (size_t p = 0; p < order.size(); ++p)
        place[order[p]] = static_cast<int>(p);
    return place;
}

namespace {

// Both distances must be under their limit, and the limits themselves do not count: cards 109
// apart in x and 249 in y overlap, cards 110 apart in x do not, whatever their y.
bool OnEachOther(const Object& a, const Object& b) {
    return std::abs(a.x - b.x) < kCardWidth && std::abs(a.y - b.y) < kCardHeight;
}

// The kinds a level may place: the active rows of the unit table that are not cores.
std::vector<int> Roster() {
    std::vector<int> roster;
    for (const Kolvar::UnitData& kind : Kolvar::UnitData::ListUnitData())
        if (kind.id != Kolvar::Constants::CORE_ALLY && kind.id != Kolvar::Constants::CORE_ENEMY)
            roster.push_back(kind.id);
    return roster;
}

// A finding without its location; CheckWave adds the level, wave, entry and place.
struct Said {
    std::string what, kind;
    Severity severity;
};

// The findings about one entry's own values.
void CheckEntry(const Object& obj, const std::vector<int>& roster, std::vector<Said>& out) {
    const std::string appear = NumberFormat::FloatGeneral(obj.timeAppear);
    // The unit id is looked up only for entries of the unit type, so an entry gets at most one of
    // these two findings.
    if (obj.type != Kolvar::LevelCheck::kTypeUnit)
        out.push_back({"not a unit (type " + std::to_string(obj.type) +
                           "): the battle drops it when it is due and places nothing",
                       "not a unit", Severity::Warning});
    else if (const std::string why = Kolvar::LevelCheck::UnknownUnit(obj, roster); !why.empty())
        out.push_back({why + ": the battle refuses the level", "unknown unit", Severity::Error});
    // One time yields at most one finding, so the larger limit must be tested first: 200000 is
    // reported as never appearing, and would pass for merely very late if the last two tests were
    // swapped. 5000 is very late, and exactly 3600 is still accepted.
    if (obj.timeAppear < 0)
        out.push_back({"negative timeAppear " + appear, "negative time", Severity::Warning});
    else if (obj.timeAppear > kLatestAppearance)
        out.push_back({"timeAppear " + appear + " is beyond the " +
                           NumberFormat::FloatGeneral(kLatestAppearance) +
                           " s the battle clock reaches: it never appears",
                       "never appears", Severity::Error});
    else if (obj.timeAppear > kVeryLateTime)
        out.push_back({"very late timeAppear " + appear + " (more than an hour of battle)",
                       "very late", Severity::Warning});
    // Tested apart from the appearance time, so an entry with both times negative gets two
    // findings of the same kind.
    if (obj.timeIdle < 0)
        out.push_back({"negative timeIdle " + NumberFormat::FloatGeneral(obj.timeIdle),
                       "negative time", Severity::Warning});
    // The edge belongs to the field: x 960 passes, x 961 is reported. Only the entry's position
    // counts, not the size of its card.
    if (std::abs(obj.x) > kFieldHalfWidth || std::abs(obj.y) > kFieldHalfHeight)
        out.push_back({"outside the field at x " + NumberFormat::FloatGeneral(obj.x) + ", y " +
                           NumberFormat::FloatGeneral(obj.y),
                       "outside the field", Severity::Warning});
}

// Entries due before their wave starts all appear as it loads: one finding for the wave.
void CheckClock(const Wave& wave, int level, int waveIndex, float start,
                std::vector<LevelFinding>& out) {
    // With a start of zero, no time from zero up can lie before it.
    if (start <= 0) return;
    int early = 0;  // a negative time has its own finding
    for (const Object& entry : wave.listObj)
        if (entry.timeAppear >= 0 && Kolvar::LevelCheck::IsDue(start, entry.timeAppear)) ++early;
    if (early == 0) return;
    const std::string count = early == 1 ? "1 entry is" : std::to_string(early) + " entries are";
    // The entry index is -1 and the place keeps its default, so Where() names just the level and
    // wave. The start is rounded to a tenth for reading: 12.34 is shown as 12.3.
    out.push_back({level, waveIndex, -1,
                   count + " due before the wave starts at " +
                       NumberFormat::FloatGeneral(std::round(start * 10) / 10) + " s; " +
                       (early == 1 ? "it appears" : "they appear") + " at once",
                   false, Severity::Warning, "due before the wave starts"});
}

}  // namespace

std::vector<LevelFinding> CheckWave(const Wave& wave, int level, int waveIndex, CheckScope scope,
                                    float start) {
    const std::vector<int> roster = Roster();
    // Computed for the whole wave up front, as a finding may name the place of another entry
    // besides its own.
    const std::vector<int> place = ListPlaces(wave);
    std::vector<LevelFinding> findings;
    CheckClock(wave, level, waveIndex, start, findings);
    const std::vector<Object>& entries = wave.listObj;
    for (size_t e = 0; e < entries.size(); ++e) {
        const int at = static_cast<int>(e);
        std::vector<Said> said;
        CheckEntry(entries[e], roster, said);
        for (Said& s : said)
            findings.push_back(
                {level, waveIndex, at, std::move(s.what), false, s.severity, s.kind, place[e]});
        if (scope != CheckScope::BattleAndLayout) continue;
        // One finding a card, naming the first it lies on: a column of n cards is n - 1
        // findings, not one for every pair of them.
        for (size_t other = 0; other < e; ++other)
            if (OnEachOther(entries[e], entries[other])) {
                // "Earlier" means file order, while the number named is the list place. If entry 0
                // appears at 9 and entry 1 at 2, the finding on entry 1 names "entry 2".
                findings.push_back(
                    {level, waveIndex, at,
                     "its card lies on the card of entry " + std::to_string(place[other] + 1), true,
                     Severity::Note, "cards on each other", place[e]});
                break;
            }
    }
    return findings;
}

std::vector<LevelFinding> CheckLevels(const std::vector<Level>& levels, CheckScope scope) {
    std::vector<LevelFinding> findings;
    // All indices are -1, so Where() gives "the file"; the loop below then has nothing to visit.
    if (levels.empty())
        findings.push_back({-1, -1, -1, "no levels: the battle refuses to start on it", false,
                            Severity::Error, "no levels"});
    for (size_t l = 0; l < levels.size(); ++l) {
        const std::vector<Wave>& waves = levels[l].listWave;
        if (waves.empty())
            findings.push_back(
                {static_cast<int>(l), -1, -1, "no waves", false, Severity::Warning, "no waves"});
        // Indexed by wave below, so it must hold a start for each wave of the level.
        const std::vector<float> starts = Kolvar::LevelCheck::WaveStarts(levels[l]);
        for (size_t w = 0; w < waves.size(); ++w) {
            std::vector<LevelFinding> wave =
                CheckWave(waves[w], static_cast<int>(l), static_cast<int>(w), scope, starts[w]);
            findings.insert(findings.end(), wave.begin(), wave.end());
        }
    }
    return findings;
}

}  // namespace WorldEditor
