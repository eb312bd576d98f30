/*
 * Turns unusable rows of the loaded unit and attack tables into readable sentences. Both tables
 * are fetched first, and an empty one ends the check with the reason it is empty. Otherwise units
 * are checked before attacks, each in table order, so the problem the summary quotes comes from a
 * unit whenever a unit has one.
 */
#include "data/TableCheck.h"

#include <cmath>

#include "data/AttackData.h"
#include "data/JsonHelper.h"
#include "data/UnitData.h"
#include "platform/engine/Resources.h"

namespace Kolvar {

namespace {

// Why a table resource gave no rows: missing, not readable as a list of rows, or empty.
template <class Row>
std::string EmptyTable(const std::string& table, const std::string& path) {
    const std::string where = path + " in the resources folder " + Platform::Resources::Root();
    // The loaded table only shows that no rows came through, so the text is loaded again to learn
    // why. The reasons are tried in order: no text, text that cannot be read as a list of rows,
    // and a readable list that left nothing, as when every unit row is inactive.
    const std::optional<std::string> text = Platform::Resources::LoadText(path);
    if (!text) return "the " + table + " is missing: no " + where;
    const std::string why = JsonHelper::ListProblem<Row>(*text);
    if (!why.empty()) return "the " + table + " " + where + " cannot be read: " + why;
    return "the " + table + " " + where + " holds no rows the battle can use";
}

std::string Row(const std::string& table, int id, const std::string& field,
                const std::string& what) {
    // For example, row 4 of the attack table gives "the attack table (Datas/Attack), row id 4:
    // moveSpeed must be 0 or more".
    return "the " + table + ", row id " + std::to_string(id) + ": " + field + " " + what;
}

void CheckUnits(const std::vector<UnitData>& rows, std::vector<std::string>& out) {
    const std::string table = "unit table (Datas/Unit)";
    for (const UnitData& u : rows) {
        if (u.hp <= 0) out.push_back(Row(table, u.id, "hp", "must be more than 0"));
        if (!AttackData::GetData(u.attID))
            out.push_back(Row(table, u.id, "attID",
                              std::to_string(u.attID) + " names no row of the attack table"));
        // NaN compares false with 0, so the sign test alone would let it through. A rate of 0
        // passes because AttackDelay turns it into an endless wait.
        if (!std::isfinite(u.attPerSecond) || u.attPerSecond < 0)
            out.push_back(Row(table, u.id, "attPerSecond", "must be 0 or more"));
        if (u.attRange < 0) out.push_back(Row(table, u.id, "attRange", "must be 0 or more"));
        // The size is tested first so that element 0 is read only from a list that has it.
        if (u.moveValue.size() < 3)
            out.push_back(Row(table, u.id, "moveValue",
                              "needs 3 elements (speed, spotting reach in x and in y), not " +
                                  std::to_string(u.moveValue.size())));
        else if (u.moveValue[0] < 0)
            out.push_back(Row(table, u.id, "moveValue", "has a negative speed"));
    }
}

void CheckAttacks(const std::vector<AttackData>& rows, std::vector<std::string>& out) {
    const std::string table = "attack table (Datas/Attack)";
    for (const AttackData& a : rows) {
        if (a.range.size() < 2)
            out.push_back(Row(
                table, a.id, "range",
                "needs 2 elements (reach in x and in y), not " + std::to_string(a.range.size())));
        if (!std::isfinite(a.moveSpeed) || a.moveSpeed < 0)
            out.push_back(Row(table, a.id, "moveSpeed", "must be 0 or more"));
    }
}

}  // namespace

std::vector<std::string> TableCheck::Problems() {
    std::vector<std::string> out;
    const std::vector<UnitData>& units = UnitData::ListUnitData();
    const std::vector<AttackData>& attacks = AttackData::ListAttackData();
    // Without a table, its rows and the rows naming them say nothing more.
    if (units.empty()) out.push_back(EmptyTable<UnitData>("unit table", "Datas/Unit"));
    if (attacks.empty()) out.push_back(EmptyTable<AttackData>("attack table", "Datas/Attack"));
    if (!out.empty()) return out;
    CheckUnits(units, out);
    CheckAttacks(attacks, out);
    return out;
}

std::string TableCheck::Summary() {
    const std::vector<std::string> problems = Problems();
    if (problems.empty()) return "";
    if (problems.size() == 1) return problems[0];
    // Three problems give the first one followed by "(and 2 more)".
    return problems[0] + " (and " + std::to_string(problems.size() - 1) + " more)";
}

}  // namespace Kolvar
