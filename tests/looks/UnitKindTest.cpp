// A unit kind is data plus art: its name is the language table's row its unit row names by key,
// its attack's look is the attack row's, and a kind added with only table rows, a skeleton file
// and a text plays in a battle and shows in the editor's palette.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "data/AttackData.h"
#include "data/UnitData.h"
#include "editor/EditorFixture.h"
#include "editor/ObjectSlot.h"
#include "looks/AttackView.h"
#include "looks/UnitArt.h"
#include "looks/UnitCardView.h"
#include "platform/engine/Resources.h"
#include "platform/skeleton/InterfaceSkeleton.h"
#include "platform/ui/Text.h"
#include "services/storage/SaveData.h"
#include "services/texts/ManagerLanguage.h"
#include "support/CaseFolder.h"
#include "support/RunCommand.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using namespace Kolvar;

namespace {

void ForgetTables() {
    UnitData::Unload();
    AttackData::Unload();
    ManagerLanguage::Unload();
}

TEST(UnitKinds, EveryShippedKindNamesItsTextByKeyAndEveryAttackALookTheViewsDraw) {
    Platform::Resources::SetRoot("");
    ForgetTables();
    for (const UnitData& kind : UnitData::ListUnitData()) {
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(ManagerLanguage::GetByKey(kind.nameText), kind.name);
    }
    for (const AttackData& attack : AttackData::ListAttackData())
        EXPECT_TRUE(AttackView::KnowsLook(attack.look, attack.type))
            << attack.name << ": \"" << attack.look << "\"";
    EXPECT_THROW(ManagerLanguage::GetByKey("unit.nobody"), std::out_of_range);
    EXPECT_THROW(ManagerLanguage::GetByKey(""), std::out_of_range);
}

// The shipped resources with a ninth kind, the Slinger, added as a designer adds one: a unit
// row, an attack row with its look, a text at the end of the language table and a skeleton
// file (the archer's figure under the kind's own name).
class NinthKind : public KolvarTest::EditorFixture {
  protected:
    NinthKind() {
        resources = KolvarTest::CaseFolder("kolvar-ninth-kind-");
        fs::remove_all(resources);
        fs::create_directories(resources);
        for (const char* part : {"Datas", "skeletons", "levels", "Materials", "fonts"})
            fs::copy(fs::path(KOLVAR_SOURCE_DIR) / "resources" / part, resources / part,
                     fs::copy_options::recursive);
        EditTable("Unit", [](Json& rows) {
            Json row = rows[3];  // the archer's stats
            row["id"] = 9;
            row["name"] = "Slinger";
            row["nameText"] = "unit.slinger";
            row["attID"] = 10;
            rows.push_back(row);
        });
        EditTable("Attack", [](Json& rows) {
            rows.push_back({{"id", 10},
                            {"type", 1},
                            {"name", "Sling Stone"},
                            {"look", "orb"},
                            {"range", {30, 35}},
                            {"moveSpeed", 500}});
        });
        EditTable("Language", [](Json& rows) {
            rows.push_back({{"id", rows.size()},
                            {"en", "Slinger"},
                            {"vi", "Lính ná"},
                            {"key", "unit.slinger"}});
        });
        fs::copy_file(resources / "skeletons/units/archer.json",
                      resources / "skeletons/units/slinger.json");
        Platform::Resources::SetRoot(resources.string());
        ForgetTables();
    }
    ~NinthKind() override {
        SaveData::Instance().language = "en";
        Platform::Resources::SetRoot("");
        ForgetTables();
        std::error_code ec;
        fs::remove_all(resources, ec);
    }
    void EditTable(const std::string& name, void (*edit)(Json&)) const {
        const fs::path file = resources / "Datas" / (name + ".json");
        Json rows = Json::parse(std::ifstream(file));
        edit(rows);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << rows.dump();
    }
    fs::path resources;
};

TEST_F(NinthKind, PlaysInAHeadlessBattle) {
    const fs::path data = resources / "data";
    const KolvarTest::CommandOutcome run = KolvarTest::RunCommand(
        "KOLVAR_RESOURCES='" + resources.string() + "' KOLVAR_DATA_DIR='" + data.string() +
        "' '" KOLVAR_KOLVAR_EXE "' --headless --seed 7 --spawn 1:9,2:9 --trace - 2>&1");
    ASSERT_EQ(run.code, 0) << run.output;
    // Tapped in twice, each Slinger shoots its own attack at the enemy, and hits.
    std::vector<int> slingers;
    int released = 0, hits = 0;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        const Json e = Json::parse(line, nullptr, false);
        if (!e.is_object()) continue;
        if (e["ev"] == "spawn" && e["id"] == 9 && e["by"] == "tap") slingers.push_back(e["uid"]);
        const bool bySlinger = e.contains("uid") && std::find(slingers.begin(), slingers.end(),
                                                              e["uid"]) != slingers.end();
        if (e["ev"] == "release" && bySlinger && e["att"] == 10) ++released;
        if (e["ev"] == "hit" &&
            std::find(slingers.begin(), slingers.end(), e.value("by", -1)) != slingers.end())
            ++hits;
    }
    EXPECT_EQ(slingers.size(), 2u) << run.output.substr(0, 2000);
    EXPECT_GT(released, 0);
    EXPECT_GT(hits, 0);
}

TEST_F(NinthKind, ShowsInTheEditorsPaletteWithItsFigureAndName) {
    WriteLevels({KolvarTest::LevelOf({{}})});
    Open();
    Click(world->btnAdd);
    Step();
    const UnitCardView* card = nullptr;
    std::vector<UnitCardView*> cards;
    for (int i = 0; i < scene().RootCount(); ++i)
        scene().GetRoot(i)->GetComponentsInChildren(cards, false);
    for (const UnitCardView* c : cards)
        if (c->slot && c->slot->id == 9) card = c;
    ASSERT_NE(card, nullptr) << "no palette card of the ninth kind";
    EXPECT_EQ(card->name->text, "Slinger");
    ASSERT_TRUE(card->figure->skeletonDataAsset);
    EXPECT_EQ(card->figure->skeletonDataAsset->name, "skeletons/units/slinger");
    SaveData::Instance().language = "vi";
    Step();
    EXPECT_EQ(card->name->text, "Lính ná");
    EXPECT_EQ(CountLogs(Platform::LogType::Warning) + CountLogs(Platform::LogType::Error), 0);
    // Added from its card, it stands on the field.
    Click(world->btnBack);
    WorldEditor::ObjectPrefab* added = AddUnit(9, 100, 50);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->id, 9);
}

}  // namespace
