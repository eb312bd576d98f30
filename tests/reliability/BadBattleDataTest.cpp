// Bad battle data: tables whose rows cannot work, missing or broken core resources, level entries
// naming kinds the roster lacks, and a saved level beyond the level file. Each is refused once,
// before the battle starts, in one line naming the table or file, the row or entry and the
// field; nothing crashes and no frame throws.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "data/AttackData.h"
#include "data/UnitData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

struct Outcome {
    int code = -1;
    std::string out, err;
};

// A copy of the shipped resources for one case, used as the resources folder while it lives.
class ResourceCopy {
  public:
    ResourceCopy() {
        dir = fs::temp_directory_path() /
              ("kolvar-bad-data-" + std::to_string(getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* part : {"Datas", "skeletons", "levels", "Materials"})
            fs::copy(fs::path(KOLVAR_SOURCE_DIR) / "resources" / part, dir / part,
                     fs::copy_options::recursive);
        Platform::Resources::SetRoot(dir.string());
        Kolvar::UnitData::Unload();
        Kolvar::AttackData::Unload();
    }
    ~ResourceCopy() {
        Kolvar::UnitData::Unload();
        Kolvar::AttackData::Unload();
        Platform::Resources::SetRoot("");
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Changes one table (its JSON rows) in place.
    void EditTable(const std::string& name, const std::function<void(Json&)>& edit) const {
        const fs::path path = dir / "Datas" / (name + ".json");
        Json rows = Json::parse(std::ifstream(path));
        edit(rows);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << rows.dump();
    }
    fs::path dir;
};

// Runs the application in this process with standard output and error caught.
Outcome RunKolvar(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
    Platform::Log::SetEcho(false);
    Outcome run;
    run.code = Kolvar::RunApplication(args);
    Platform::Log::SetEcho(true);
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    run.out = out.str();
    run.err = err.str();
    return run;
}

Json& Row(Json& rows, int id) {
    for (Json& row : rows)
        if (row["id"] == id) return row;
    throw std::invalid_argument("no row " + std::to_string(id));
}

// ---- Tables and core resources: the battle screen is not built ------------------------------

struct ResourceCase {
    const char* name;
    std::function<void(const ResourceCopy&)> spoil;
    const char* says;  // the one line, after "kolvar: the battle screen cannot be built: "
};

const ResourceCase kResourceCases[] = {
    {"NoDatasFolder", [](const ResourceCopy& r) { fs::remove_all(r.dir / "Datas"); },
     "the unit table is missing: no Datas/Unit in the resources folder "},
    {"BrokenUnitTable",
     [](const ResourceCopy& r) { std::ofstream(r.dir / "Datas" / "Unit.json") << "[{\"id\":1"; },
     "the unit table Datas/Unit in the resources folder "},
    {"NoAttackTable", [](const ResourceCopy& r) { fs::remove(r.dir / "Datas" / "Attack.json"); },
     "the attack table is missing: no Datas/Attack in the resources folder "},
    {"NoCoreSkeleton",
     [](const ResourceCopy& r) { fs::remove(r.dir / "skeletons" / "units" / "core_enemy.json"); },
     "the battle screen cannot load the skeleton skeletons/units/core_enemy from the resources "
     "folder "},
    {"NoCoreRow",
     [](const ResourceCopy& r) {
         r.EditTable("Unit", [](Json& rows) { Row(rows, 100)["active"] = false; });
     },
     "the unit table (Datas/Unit) has no core of id 100"},
    {"RangeOfOneElement",
     [](const ResourceCopy& r) {
         r.EditTable("Attack", [](Json& rows) { Row(rows, 1)["range"] = {90}; });
     },
     "the attack table (Datas/Attack), row id 1: range needs 2 elements (reach in x and in y), "
     "not 1"},
    {"NegativeAttackSpeed",
     [](const ResourceCopy& r) {
         r.EditTable("Attack", [](Json& rows) { Row(rows, 2)["moveSpeed"] = -520; });
     },
     "the attack table (Datas/Attack), row id 2: moveSpeed must be 0 or more"},
    {"MissingAttackRow",
     [](const ResourceCopy& r) {
         r.EditTable("Unit", [](Json& rows) { Row(rows, 3)["attID"] = 77; });
     },
     "the unit table (Datas/Unit), row id 3: attID 77 names no row of the attack table"},
    {"NegativeWalkingSpeed",
     [](const ResourceCopy& r) {
         r.EditTable("Unit", [](Json& rows) { Row(rows, 1)["moveValue"] = {-60, 400, 200}; });
     },
     "the unit table (Datas/Unit), row id 1: moveValue has a negative speed"},
    {"ShortMoveValue",
     [](const ResourceCopy& r) {
         r.EditTable("Unit", [](Json& rows) { Row(rows, 3)["moveValue"] = {100}; });
     },
     "the unit table (Datas/Unit), row id 3: moveValue needs 3 elements (speed, spotting reach "
     "in x and in y), not 1"},
    {"NoHealth",
     [](const ResourceCopy& r) { r.EditTable("Unit", [](Json& rows) { Row(rows, 4)["hp"] = 0; }); },
     "the unit table (Datas/Unit), row id 4: hp must be more than 0"},
    {"NegativeAttackRate",
     [](const ResourceCopy& r) {
         r.EditTable("Unit", [](Json& rows) { Row(rows, 5)["attPerSecond"] = -1; });
     },
     "the unit table (Datas/Unit), row id 5: attPerSecond must be 0 or more"},
    {"TwoBadRows",
     [](const ResourceCopy& r) {
         r.EditTable("Attack", [](Json& rows) {
             Row(rows, 1)["range"] = Json::array();
             Row(rows, 2)["range"] = {30};
         });
     },
     "the attack table (Datas/Attack), row id 1: range needs 2 elements (reach in x and in y), "
     "not 0 (and 1 more)"},
};

class BadBattleResources : public testing::TestWithParam<ResourceCase> {};

TEST_P(BadBattleResources, TheBattleSaysWhatIsMissingOrWrongInOneLineAndExitsWithOne) {
    ResourceCopy copy;
    GetParam().spoil(copy);
    const Outcome run = RunKolvar({"--headless", "--frames", "30"});
    EXPECT_EQ(run.code, 1) << run.err;
    const std::string line =
        std::string("kolvar: the battle screen cannot be built: ") + GetParam().says;
    EXPECT_EQ(run.err.rfind(line, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST(BadBattleResourcesBaseline, TheUnspoiledCopyPlays) {
    ResourceCopy copy;
    const Outcome run = RunKolvar({"--headless", "--frames", "30"});
    EXPECT_EQ(run.code, 0) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadBattleResources, testing::ValuesIn(kResourceCases),
                         [](const testing::TestParamInfo<ResourceCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
