#include "editor/LevelChecks.h"

#include <cmath>

#include "data/Constants.h"
#include "data/LevelCheck.h"
#include "data/UnitData.h"
#include "util/NumberFormat.h"

namespace WorldEditor {

using Kolvar::NumberFormat;

std::string LevelFinding::Where() const {
    std::string where;
    auto part = [&](const char* name, int index) {
        if (index < 0) return;
        if (!where.empty()) where += ", ";
        where += std::string(name) + " " + std::to_string(index + 1);
    };
    part("level", level);
    part("wave", wave);
    part("entry", entry);
    return where.empty() ? "the file" : where;
}

namespace {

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

// The findings about one entry's own values.
void CheckEntry(const Object& obj, const std::vector<int>& roster, std::vector<std::string>& out) {
    if (obj.type != Kolvar::LevelCheck::kTypeUnit)
        out.push_back("not a unit (type " + std::to_string(obj.type) +
                      "): the battle drops it when it is due and places nothing");
    else if (const std::string why = Kolvar::LevelCheck::UnknownUnit(obj, roster); !why.empty())
        out.push_back(why + ": the battle refuses the level");
    if (obj.timeAppear < 0)
        out.push_back("negative timeAppear " + NumberFormat::FloatGeneral(obj.timeAppear));
    else if (obj.timeAppear > kLatestAppearance)
        out.push_back("timeAppear " + NumberFormat::FloatGeneral(obj.timeAppear) +
                      " is beyond the " + NumberFormat::FloatGeneral(kLatestAppearance) +
                      " s the battle clock reaches: it never appears");
    else if (obj.timeAppear > kVeryLateTime)
        out.push_back("very late timeAppear " + NumberFormat::FloatGeneral(obj.timeAppear) +
                      " (more than an hour of battle)");
    if (obj.timeIdle < 0)
        out.push_back("negative timeIdle " + NumberFormat::FloatGeneral(obj.timeIdle));
    if (std::abs(obj.x) > kFieldHalfWidth || std::abs(obj.y) > kFieldHalfHeight)
        out.push_back("outside the field at x " + NumberFormat::FloatGeneral(obj.x) + ", y " +
                      NumberFormat::FloatGeneral(obj.y));
}

}  // namespace

std::vector<LevelFinding> CheckWave(const Wave& wave, int level, int waveIndex, CheckScope scope) {
    const std::vector<int> roster = Roster();
    std::vector<LevelFinding> findings;
    const std::vector<Object>& entries = wave.listObj;
    for (size_t e = 0; e < entries.size(); ++e) {
        const int at = static_cast<int>(e);
        std::vector<std::string> what;
        CheckEntry(entries[e], roster, what);
        for (std::string& w : what)
            findings.push_back({level, waveIndex, at, std::move(w)});
        if (scope != CheckScope::BattleAndLayout) continue;
        // One finding a card, naming the first it lies on: a column of n cards is n - 1
        // findings, not one for every pair of them.
        for (size_t other = 0; other < e; ++other)
            if (OnEachOther(entries[e], entries[other])) {
                findings.push_back(
                    {level, waveIndex, at,
                     "its card lies on the card of entry " + std::to_string(other + 1), true});
                break;
            }
    }
    return findings;
}

std::vector<LevelFinding> CheckLevels(const std::vector<Level>& levels, CheckScope scope) {
    std::vector<LevelFinding> findings;
    if (levels.empty())
        findings.push_back({-1, -1, -1, "no levels: the battle refuses to start on it"});
    for (size_t l = 0; l < levels.size(); ++l) {
        const std::vector<Wave>& waves = levels[l].listWave;
        if (waves.empty()) findings.push_back({static_cast<int>(l), -1, -1, "no waves"});
        for (size_t w = 0; w < waves.size(); ++w) {
            std::vector<LevelFinding> wave =
                CheckWave(waves[w], static_cast<int>(l), static_cast<int>(w), scope);
            findings.insert(findings.end(), wave.begin(), wave.end());
        }
    }
    return findings;
}

}  // namespace WorldEditor
