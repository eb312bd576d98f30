// JsonHelper's wrapped lists and the unit, attack and effect tables, on fixture resources and
// on the shipped roster.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "data/AttackData.h"
#include "data/Constants.h"
#include "data/EffectData.h"
#include "data/IDs.h"
#include "data/JsonHelper.h"
#include "data/Level.h"
#include "data/LevelFile.h"
#include "data/UnitData.h"
#include "platform/engine/Resources.h"
#include "services/storage/ManagerStorage.h"
#include "support/CaseFolder.h"
#include "support/EngineFixture.h"

using Kolvar::AttackData;
using Kolvar::EffectData;
using Kolvar::JsonHelper;
using Kolvar::UnitData;
using Platform::LogType;
namespace fs = std::filesystem;

namespace {

// A resources folder of the case's own, with the tables forgotten before and after.
class TablesTest : public KolvarTest::EngineFixture {
  protected:
    // Clears what an earlier aborted run may have left in the folder, then moves the resource root
    // there. The tables are static and outlive a case, so without the unload rows read by another
    // case would still answer here.
    TablesTest() {
        dir = KolvarTest::CaseFolder("kolvar-tables-");
        fs::remove_all(dir);
        fs::create_directories(dir / "Datas");
        Platform::Resources::SetRoot(dir.string());
        UnloadAll();
    }
    // Forgets the fixture rows, so that a later case in the same process loads its own, and takes
    // the root off the folder before deleting it.
    ~TablesTest() override {
        UnloadAll();
        Platform::Resources::SetRoot("");
        fs::remove_all(dir);
    }
    static void UnloadAll() {
        UnitData::Unload();
        AttackData::Unload();
        EffectData::Unload();
    }
    // Call this before the case first touches the table, since a loaded table does not look at its
    // file again. Binary mode writes the bytes as given, and the temporary stream closes at the
    // end of the statement, so the text is on disk when this returns.
    void Put(const std::string& name, const std::string& text) {
        std::ofstream(dir / "Datas" / (name + ".json"), std::ios::binary) << text;
    }
    fs::path dir;
};

// An empty array is a valid list of no rows and logs nothing, while empty text gives no value and
// a single error. The optional is what tells the two apart for a caller.
TEST_F(TablesTest, ListsReadEmptyArraysAndRefuseBadTextWithOneNamedError) {
    const auto empty = JsonHelper::GetJsonList<WorldEditor::Level>("[]");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    EXPECT_TRUE(logs.empty());

    EXPECT_FALSE(JsonHelper::GetJsonList<WorldEditor::Level>("").has_value());
    ASSERT_EQ(logs.size(), 1u);
    // The message is the row type's name without its namespace; the position goes into the detail.
    EXPECT_EQ(logs[0].message, "Level");
    EXPECT_EQ(logs[0].type, LogType::Error);
    EXPECT_NE(logs[0].detail.find("line 1, column 1"), std::string::npos) << logs[0].detail;
}

TEST_F(TablesTest, ErrorDetailsPointIntoTheTextAsWritten) {
    struct Case {
        const char* text;
        const char* detailStart;
    };
    const Case cases[] = {
        // Lines and columns of the given text, not of the wrapper around it.
        {"[\n  {\"id\": 1,}\n]", "parse error at line 2, column 12"},
        {"[{\"id\":1}",
         "parse error at line 1, column 10: syntax error while parsing array - "
         "unexpected end of input; expected ']'"},
        {"[{\"id\":\"one\"}]", "[0].id: expected a whole number, got a string"},
        {"{\"id\":1}", "top level: expected an array, got an object"},
        {"null", "top level: expected an array, got null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both readers must refuse the text, and each logs once, so the count of two below holds
        // only when the log starts empty for each case.
        logs.clear();
        EXPECT_FALSE(JsonHelper::GetJsonList<AttackData>(c.text).has_value());
        EXPECT_FALSE(JsonHelper::GetJsonArray<AttackData>(c.text).has_value());
        ASSERT_EQ(logs.size(), 2u);
        for (const auto& entry : logs) {
            EXPECT_EQ(entry.message, "AttackData");
            EXPECT_TRUE(entry.detail.starts_with(c.detailStart)) << entry.detail;
        }
    }
}

TEST_F(TablesTest, WrittenListsAndArraysReadBackEqual) {
    AttackData a;
    a.id = 4;
    a.type = Kolvar::IDs::ATTACK_TOSS;
    a.name = "Fire Pot";
    a.range = {90, 50};
    a.moveSpeed = 420.5f;
    a.effectID = {1};
    a.effectValue = {15};
    // The type and the effect lists are left at their defaults, so the round trip covers unset
    // fields as well as filled ones.
    AttackData b;
    b.id = 5;
    // The quotes have to be escaped on writing, or the text would not parse again.
    b.name = "Arrow \"long\"";
    b.range = {30, 35};
    // 0.1 has no exact binary form, so the equality below holds only if enough digits are written
    // to get the same float back.
    b.moveSpeed = 0.1f;
    const std::vector<AttackData> rows{a, b};

    const std::string list = JsonHelper::ListToJson(rows);
    EXPECT_TRUE(list.starts_with("[{\"id\":4,\"type\":2,\"name\":\"Fire Pot\",")) << list;
    EXPECT_TRUE(list.ends_with("]")) << list;
    EXPECT_EQ(JsonHelper::GetJsonList<AttackData>(list), rows);

    const std::string array = JsonHelper::ArrayToJson(rows);
    EXPECT_EQ(array, list);
    EXPECT_EQ(JsonHelper::GetJsonArray<AttackData>(array), rows);
    EXPECT_EQ(JsonHelper::ListToJson(std::vector<AttackData>{}), "[]");
}

// A row without the "active" key counts as inactive: of the four rows only 1 and 3 stay, and the
// lookup does not find 2 or 4 either.
TEST_F(TablesTest, UnitTableKeepsActiveRowsInFileOrder) {
    Put("Unit", R"([{"id":1,"name":"a","active":true},{"id":2,"name":"b","active":false},
                    {"id":3,"name":"c","active":true},{"id":4,"name":"no active key"}])");
    const auto& rows = UnitData::ListUnitData();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[1].id, 3);
    // Compares addresses: the lookup points into the list itself, so such a pointer is good only
    // as long as the table stays loaded.
    EXPECT_EQ(UnitData::GetData(3), &rows[1]);
    EXPECT_EQ(UnitData::GetData(2), nullptr);
    EXPECT_EQ(UnitData::GetData(4), nullptr);
    // Loaded once: a changed resource is not read again.
    Put("Unit", "[]");
    EXPECT_EQ(&UnitData::ListUnitData(), &rows);
    EXPECT_EQ(UnitData::ListUnitData().size(), 2u);
}

// Loading drops no duplicates: all three rows stay in the list, and only the lookup settles on the
// earlier of the two with id 7.
TEST_F(TablesTest, TheFirstOfDuplicateIdsWins) {
    Put("Attack", R"([{"id":7,"name":"first"},{"id":8},{"id":7,"name":"second"}])");
    ASSERT_NE(AttackData::GetData(7), nullptr);
    EXPECT_EQ(AttackData::GetData(7)->name, "first");
    EXPECT_EQ(AttackData::ListAttackData().size(), 3u);
    EXPECT_EQ(AttackData::GetData(9), nullptr);
}

// A failed load counts as the one load. The first call logs the error, and the later list and
// lookup calls answer from the empty table without logging again.
TEST_F(TablesTest, AMissingTableLogsOnceAndStaysEmpty) {
    EXPECT_TRUE(EffectData::ListEffectData().empty());
    EXPECT_EQ(EffectData::GetData(1), nullptr);
    Put("Effect", R"([{"id":1,"type":0,"name":"Burn"}])");  // too late: never tried again
    EXPECT_TRUE(EffectData::ListEffectData().empty());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].message, "EffectData");
    EXPECT_EQ(logs[0].type, LogType::Error);
    EXPECT_EQ(CountLogs(LogType::Error), 1);
}

TEST_F(TablesTest, ResourceTextsLoadByPathWithoutByteOrderMark) {
    // The three bytes before the bracket are the UTF-8 byte order mark. The last hex escape ends
    // at the bracket because that is not a hex digit; a digit or a letter from a to f there would
    // be read into it.
    Put("Effect", "\xEF\xBB\xBF[{\"id\":2,\"name\":\"Stun\"}]");
    EXPECT_EQ(Kolvar::ManagerStorage::LoadFile("Datas/Effect"), "[{\"id\":2,\"name\":\"Stun\"}]");
    EXPECT_EQ(Kolvar::ManagerStorage::LoadFile("Datas/Missing"), "");
    ASSERT_NE(EffectData::GetData(2), nullptr);
    EXPECT_EQ(EffectData::GetData(2)->name, "Stun");
}

// The delay is one divided by the rate: 2 attacks per second give 0.5 s. A rate of 0 gives
// positive infinity through float division, so callers must be ready for a delay that is not
// finite.
TEST(AttackDelay, IsTheInverseOfTheRate) {
    UnitData u;
    u.attPerSecond = 2;
    EXPECT_EQ(u.AttackDelay(), 0.5f);
    u.attPerSecond = 0;
    EXPECT_TRUE(std::isinf(u.AttackDelay()) && u.AttackDelay() > 0);
    u.attPerSecond = 0.3f;
    EXPECT_EQ(u.AttackDelay(), 1.0f / 0.3f);
}

// The shipped roster: what the battle relies on of the tables.
class ShippedRoster : public KolvarTest::EngineFixture {
  protected:
    // Points at the source tree's own resources, and unloads so that no fixture rows stand in for
    // the shipped ones.
    ShippedRoster() {
        Platform::Resources::SetRoot(std::string(KOLVAR_SOURCE_DIR) + "/resources");
        UnitData::Unload();
        AttackData::Unload();
        EffectData::Unload();
    }
    ~ShippedRoster() override {
        UnitData::Unload();
        AttackData::Unload();
        EffectData::Unload();
        Platform::Resources::SetRoot("");
    }
};

TEST_F(ShippedRoster, HoldsBothCoresAndVariedUnitKinds) {
    using Kolvar::IDs;
    const auto& units = UnitData::ListUnitData();
    EXPECT_FALSE(AttackData::ListAttackData().empty());
    EXPECT_FALSE(EffectData::ListEffectData().empty());
    // Checked after all three tables have been asked for, since a table loads on first use and
    // would log its errors only then.
    EXPECT_EQ(CountLogs(LogType::Error), 0);

    for (int core : {Kolvar::Constants::CORE_ALLY, Kolvar::Constants::CORE_ENEMY}) {
        const UnitData* row = UnitData::GetData(core);
        ASSERT_NE(row, nullptr) << core;
        EXPECT_GE(row->hp, 1000);
        EXPECT_EQ(row->moveValue.at(0), 0) << "cores stand still";
    }
    std::set<int> attackTypes, moveTypes, rarities, ids, attackIds;
    std::set<std::string> names;
    int kinds = 0;
    for (const UnitData& u : units) {
        SCOPED_TRACE(u.name);
        EXPECT_TRUE(ids.insert(u.id).second) << "duplicate id " << u.id;
        EXPECT_TRUE(names.insert(u.name).second) << "duplicate name";
        const AttackData* attack = AttackData::GetData(u.attID);
        // Stops the case here, because the checks below read through this pointer.
        ASSERT_NE(attack, nullptr) << "attID " << u.attID;
        ASSERT_EQ(attack->range.size(), 2u);
        ASSERT_EQ(u.moveValue.size(), 3u);
        EXPECT_GT(u.attPerSecond, 0);
        EXPECT_GE(u.hp, 100);
        // The cores meet the shared rules above but not the limits below: they stand still, which
        // the minimum speed of 10 would refuse. They are also left out of the counts of kinds,
        // types and rarities.
        if (u.id == Kolvar::Constants::CORE_ALLY || u.id == Kolvar::Constants::CORE_ENEMY) continue;
        ++kinds;
        attackTypes.insert(attack->type);
        attackIds.insert(attack->id);
        moveTypes.insert(u.moveType);
        rarities.insert(u.rarity);
        EXPECT_GE(u.moveValue[0], 10);
        EXPECT_LE(u.moveValue[0], 150);
        EXPECT_GE(u.attRange, 60);
        EXPECT_LE(u.attRange, 500);
        if (attack->type == IDs::ATTACK_) {
            EXPECT_GE(attack->range[0], u.attRange) << "a melee box reaches as far as the unit";
        } else {
            EXPECT_GT(attack->moveSpeed, 0) << "shots and tosses travel";
        }
    }
    EXPECT_GE(kinds, 6);
    // The set drops repeats, so its size equals the number of kinds only when no two kinds share
    // an attack row.
    EXPECT_EQ(attackIds.size(), static_cast<size_t>(kinds)) << "one attack row per unit kind";
    // Equality of sets asks for both directions: each of the three attack types is used by some
    // unit, and no unit uses another.
    EXPECT_EQ(attackTypes, (std::set<int>{IDs::ATTACK_, IDs::ATTACK_SHOT, IDs::ATTACK_TOSS}));
    // The two cores were skipped by id, so an ordinary unit has to supply MOVE_CORE too.
    EXPECT_EQ(moveTypes, (std::set<int>{IDs::MOVE_, IDs::MOVE_BLOCK, IDs::MOVE_CORE}));
    EXPECT_GE(rarities.size(), 3u);
}

TEST_F(ShippedRoster, LevelsPlaceEachSideOnItsHalfAndGrowHarder) {
    const auto levels = WorldEditor::LevelFile::Load(std::string(KOLVAR_SOURCE_DIR) +
                                                     "/resources/levels/levels.json");
    ASSERT_TRUE(levels.has_value());
    ASSERT_GE(levels->size(), 12u);
    // Starting from 0 asks of the first level only that its enemy core has positive health.
    long previousCore = 0, firstArmy = 0, lastArmy = 0;
    for (size_t l = 0; l < levels->size(); ++l) {
        SCOPED_TRACE("level " + std::to_string(l + 1));
        EXPECT_GE((*levels)[l].listWave.size(), 2u);
        // Adds up the health of the enemy units over all waves of the level; allied entries do not
        // count.
        long army = 0;
        for (const auto& wave : (*levels)[l].listWave)
            for (const auto& entry : wave.listObj) {
                const UnitData* unit = UnitData::GetData(entry.id);
                ASSERT_NE(unit, nullptr) << entry.id;
                EXPECT_GT(std::fabs(entry.x), 500) << "entries stand near their own core";
                EXPECT_LE(std::fabs(entry.x), 800);
                EXPECT_LE(std::fabs(entry.y), 300);
                // The sign of x decides the side: an entry at x 600 must be an enemy and one at
                // -600 an ally.
                EXPECT_EQ(entry.isEnemy, entry.x > 0);
                if (entry.isEnemy) army += unit->hp;
            }
        // The campaign's enemy core has the level's health figure: it grows level by level,
        // and the last army is far stronger than the first (the kinds in between vary what the
        // player must answer, so an army may be smaller than the one before it).
        EXPECT_GT((*levels)[l].enemyHP, previousCore) << "the enemy core grows level by level";
        previousCore = (*levels)[l].enemyHP;
        if (l == 0) firstArmy = army;
        lastArmy = army;
    }
    // With a first army of 3000 health, for example, the last needs at least 6000.
    EXPECT_GE(lastArmy, 2 * firstArmy);
}

}  // namespace
