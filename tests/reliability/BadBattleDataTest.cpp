// Bad battle data: tables whose rows cannot work, missing or broken core resources, level entries
// naming kinds the roster lacks, and a saved level beyond the level file. Each is refused once,
// before the battle starts, in one line naming the table or file, the row or entry and the
// field; nothing crashes and no frame throws.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/BattleResources.h"
#include "battle/BattleWorld.h"
#include "data/AttackData.h"
#include "data/UnitData.h"
#include "editor/EditorFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/nrbf/NrbfWriter.h"
#include "services/SaveFolder.h"
#include "services/popups/PopupMessage.h"
#include "services/storage/ManagerStorage.h"
#include "services/storage/SaveData.h"
#include "services/texts/ManagerLanguage.h"
#include "support/CaseFolder.h"
#include "support/RunInProcess.h"
#include "ui/EasyButton.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

using KolvarTest::Outcome;
using KolvarTest::RunKolvar;

// A copy of the shipped resources for one case, used as the resources folder while it lives.
class ResourceCopy {
  public:
    // The root is switched before the two tables are unloaded, so whatever loads them next reads
    // the copy and not rows an earlier case left in memory.
    ResourceCopy() {
        dir = KolvarTest::CaseFolder("kolvar-bad-data-");
        // Clears what an earlier case may have left: a recursive fs::copy without an overwrite
        // option fails on a file that already exists.
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* part : {"Datas", "skeletons", "levels", "Materials"})
            fs::copy(fs::path(KOLVAR_SOURCE_DIR) / "resources" / part, dir / part,
                     fs::copy_options::recursive);
        Platform::Resources::SetRoot(dir.string());
        Kolvar::UnitData::Unload();
        Kolvar::AttackData::Unload();
    }
    // Drops the tables read from the copy before its folder goes, so that no spoiled row reaches
    // the next test. The removal reports into ec because an exception leaving a destructor would
    // end the program.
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
        // The temporary stream is closed at the end of this statement, before the same path is
        // opened for writing. If edit throws, the file is still as it was, since nothing is
        // truncated until the rows are changed.
        Json rows = Json::parse(std::ifstream(path));
        edit(rows);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << rows.dump();
    }
    // Also takes the screenshot and the captured stderr of the tests below, which are thus removed
    // together with the copy.
    fs::path dir;
};

// Returns a reference into rows, so assigning to a field changes the table itself. An id that is
// not there throws: a case must not go on with an unspoiled table because the shipped rows have
// changed.
Json& Row(Json& rows, int id) {
    for (Json& row : rows)
        if (row["id"] == id) return row;
    throw std::invalid_argument("no row " + std::to_string(id));
}

// ---- Tables and core resources: the battle screen is not built ------------------------------

struct ResourceCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    // Runs on a finished copy, before the game is started on it.
    std::function<void(const ResourceCopy&)> spoil;
    // The headless test compares it as a prefix, so it may stop before the message does, as the
    // texts ending in "folder " do.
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
         // The row stays in the table and is only switched off: an inactive core counts as no core
         // at all.
         r.EditTable("Unit", [](Json& rows) { Row(rows, 100)["active"] = false; });
     },
     "the unit table (Datas/Unit) has no core of id 100"},
    {"RangeOfOneElement",
     [](const ResourceCopy& r) {
         // The braces make the JSON array [90], not the number 90, so it is the length check that
         // answers with "not 1".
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
         // Each table is well formed by itself here; only looking the unit's attID up in the
         // attack table shows the fault.
         r.EditTable("Unit", [](Json& rows) { Row(rows, 3)["attID"] = 77; });
     },
     "the unit table (Datas/Unit), row id 3: attID 77 names no row of the attack table"},
    {"NegativeWalkingSpeed",
     [](const ResourceCopy& r) {
         // All three elements are present, so the length check passes and only the sign of the
         // first one, the speed, is refused.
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
         // Unlike hp in the case above, which must be more than 0, a rate of exactly 0 is allowed;
         // hence -1.
         r.EditTable("Unit", [](Json& rows) { Row(rows, 5)["attPerSecond"] = -1; });
     },
     "the unit table (Datas/Unit), row id 5: attPerSecond must be 0 or more"},
    {"TwoBadRows",
     [](const ResourceCopy& r) {
         // With several bad rows the line gives the first in full and counts the rest: rows 1 and
         // 2 are bad, so row 1 is named and "(and 1 more)" stands for row 2.
         r.EditTable("Attack", [](Json& rows) {
             // An explicit empty array, because assigning {} would store null, which has no length
             // of 0 to report.
             Row(rows, 1)["range"] = Json::array();
             Row(rows, 2)["range"] = {30};
         });
     },
     "the attack table (Datas/Attack), row id 1: range needs 2 elements (reach in x and in y), "
     "not 0 (and 1 more)"},
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const ResourceCase& c, std::ostream* os) {
    *os << c.name;
}

class BadBattleResources : public testing::TestWithParam<ResourceCase> {};

TEST_P(BadBattleResources, TheBattleSaysWhatIsMissingOrWrongInOneLineAndExitsWithOne) {
    ResourceCopy copy;
    GetParam().spoil(copy);
    // The arguments do not name the copy: the run finds the spoiled files through the resource
    // root that ResourceCopy has set.
    const Outcome run = RunKolvar({"--headless", "--frames", "30"});
    EXPECT_EQ(run.code, 1) << run.err;
    const std::string line =
        std::string("kolvar: the battle screen cannot be built: ") + GetParam().says;
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // stderr begins with the line, without scanning the rest.
    EXPECT_EQ(run.err.rfind(line, 0), 0u) << run.err;
    // Exactly one line break means that no second message follows the reason, not even for a case
    // with two bad rows.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
    // The soak run must refuse the same data with the same reason; only the prefix differs, by
    // naming the option.
    const Outcome soak = RunKolvar({"--headless", "--soak", "1"});
    EXPECT_EQ(soak.code, 1) << soak.err;
    EXPECT_EQ(soak.err.rfind(std::string("kolvar: --soak: the battle screen cannot be built: ") +
                                 GetParam().says,
                             0),
              0u)
        << soak.err;
}

TEST_P(BadBattleResources, TheScreenShowsItInADialogAndTheRunExitsWithOne) {
    ResourceCopy copy;
    GetParam().spoil(copy);
    // The program itself, whose window backend draws the picture.
    const std::string png = (copy.dir / "shot.png").string();
    // std::system hands back a status and no output, so stderr goes to a file that is read once
    // the program has ended.
    const std::string err = (copy.dir / "stderr").string();
    // The log is echoed, to show that the screen saying so is built without a fault of its own.
    const int status =
        std::system(("KOLVAR_RESOURCES='" + copy.dir.string() + "' KOLVAR_DATA_DIR='" +
                     copy.dir.string() + "' '" + KOLVAR_KOLVAR_EXE "' --screenshot '" + png +
                     "' --screen battle --frames 5 >/dev/null 2>'" + err + "'")
                        .c_str());
    Outcome run;
    // The status is a wait status, not the exit code: on Linux an exit with 1 arrives as 256 and
    // is unpacked to 1. A run ended by a signal becomes -1, so a crash can never pass for the
    // expected 1.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err);
    run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    EXPECT_EQ(run.code, 1) << run.err;
    // The reason is said once: by the log's echo, to which the closing line points, or (when
    // the text table is missing too, so that the battle screen was never built) on that line.
    const size_t said = run.err.find(GetParam().says);
    EXPECT_NE(said, std::string::npos) << run.err;
    // Starts one past the first hit, so only a second copy of the reason is found. Had there been
    // no first hit, npos + 1 would wrap to 0 and this check would pass; the one before it reports
    // that.
    EXPECT_EQ(run.err.find(GetParam().says, said + 1), std::string::npos)
        << "the reason is said once\n"
        << run.err;
    EXPECT_NE(run.err.find("kolvar: the battle cannot start"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(png)) << "the dialog is drawn";
    EXPECT_EQ(run.err.find("the campaign's parts"), std::string::npos)
        << "the campaign's parts are not looked for on a battle that cannot start\n"
        << run.err;
}

class CannotStart : public KolvarTest::EngineFixture {};

TEST_F(CannotStart, TheDialogsButtonAndClosingItBothEndTheGame) {
    for (const bool byClosing : {false, true}) {
        SCOPED_TRACE(byClosing ? "closed" : "quit");
        // Left unspoiled: the reason is handed to the screen's builder as plain text, so no table
        // has to be broken for it.
        ResourceCopy copy;
        // A new engine for each round, so that the quit asked for in the first round is not still
        // standing when the second expects none. The backend refers to the engine and is declared
        // after it, so it is destroyed first.
        Platform::Engine run;
        Platform::HeadlessBackend frames(run);
        run.RegisterScene("Cannot", [](Platform::Scene& s) {
            Kolvar::BuildCannotStartScreen(s, "the unit table is missing");
        });
        run.LoadSceneNow("Cannot");
        frames.Step();
        std::vector<Kolvar::PopupMessage*> dialogs;
        for (int i = 0; i < run.scene().RootCount(); ++i)
            run.scene().GetRoot(i)->GetComponentsInChildren(dialogs, false);
        // An assertion that stops the test, since the lines below index the first dialog.
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0]->txtContent->text, "the unit table is missing");
        EXPECT_FALSE(run.QuitRequested());
        if (byClosing)
            dialogs[0]->Hide();
        else
            dialogs[0]->btnOK->callBack();  // what a tap on the Quit button runs
        // The quit is looked for after one more frame, so it need not take effect within the call
        // itself.
        frames.Step();
        EXPECT_TRUE(run.QuitRequested());
    }
}

// The control for the cases above: the same copy and arguments with nothing spoiled must exit with
// 0. If the copy lacked something the battle needs, this would fail and show that the refusals
// prove nothing.
TEST(BadBattleResourcesBaseline, TheUnspoiledCopyPlays) {
    ResourceCopy copy;
    const Outcome run = RunKolvar({"--headless", "--frames", "30"});
    EXPECT_EQ(run.code, 0) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadBattleResources, testing::ValuesIn(kResourceCases),
                         [](const testing::TestParamInfo<ResourceCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Level entries the roster lacks: the level is refused ------------------------------------

struct EntryCase {
    const char* name;
    int id;
};

// Three ways to be outside the roster: an id far beyond it, the id of a core, which has a row in
// the unit table but is not among the kinds 1 to 8, and a negative number.
const EntryCase kEntryCases[] = {{"UnknownKind", 424242}, {"ACore", 100}, {"Negative", -1}};

// Level 1 whose second wave's second entry names the kind.
std::vector<WorldEditor::Level> LevelsWith(int id) {
    using KolvarTest::Unit;
    // The bad entry comes second in the second wave, behind valid ones, so the expected "wave 2,
    // entry 2" would read "wave 1, entry 1" if the message counted from 0.
    return {
        KolvarTest::LevelOf({{Unit(1, 1, 600, 0)}, {Unit(2, 9, 600, 0), Unit(id, 9, 600, 50)}})};
}

// Both tests below compare with this one text, which holds the battle and the editor to the same
// wording. The roster is written out, so a change to the playable kinds has to be made here too.
std::string RefusalOf(int id) {
    return "level 1, wave 2, entry 2: unit id " + std::to_string(id) +
           " is not in the roster (1, 2, 3, 4, 5, 6, 7, 8)";
}

// The editor fixture already brings GoogleTest's Test base, so only the parameter interface is
// added; TestWithParam would bring that base in a second time.
class BadLevelEntry : public KolvarTest::EditorFixture,
                      public testing::WithParamInterface<EntryCase> {};

TEST_P(BadLevelEntry, TheBattleRefusesTheLevelNamingLevelWaveEntryAndId) {
    WriteLevels(LevelsWith(GetParam().id));
    // The option counts levels from 0 while the message counts from 1: "--level 0" is refused as
    // "level 1".
    const Outcome run = RunKolvar({"--headless", "--level-file", path, "--level", "0"});
    // A refused level file exits with 2, whereas the missing or broken resources above exit with
    // 1.
    EXPECT_EQ(run.code, 2) << run.err;
    EXPECT_EQ(run.err, "kolvar: the battle cannot start: the level file " + path + ": " +
                           RefusalOf(GetParam().id) + "\n");
}

TEST_P(BadLevelEntry, TheEditorShowsTheSameMessage) {
    WriteLevels(LevelsWith(GetParam().id));
    Open();
    Step(3);
    std::vector<std::string> said;
    for (const auto& e : logs)
        if (e.type == Platform::LogType::Error || e.type == Platform::LogType::Exception)
            said.push_back(e.message + ": " + e.detail);
    // Comparing the whole list also shows that the message comes once, although three frames have
    // run, and that no other error is logged beside it.
    EXPECT_EQ(said, std::vector<std::string>{"Level: " + RefusalOf(GetParam().id)});
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->listLevel.size(), 1u) << "the level is kept as it is";
}

INSTANTIATE_TEST_SUITE_P(Cases, BadLevelEntry, testing::ValuesIn(kEntryCases),
                         [](const testing::TestParamInfo<EntryCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- The player's saved level and stored counts ----------------------------------------------

// ---- The text table: no screen is built without it ------------------------------------------

struct TextTableCase {
    const char* name;
    // Given the path of the text table itself, not the whole copy as in ResourceCase.
    std::function<void(const fs::path& table)> spoil;
    const char* says;  // part of the line after "kolvar: the game cannot start: "
};

// Each case gets one step further than the one before: no file, a file that ends inside its row,
// well-formed JSON whose "en" is a number instead of a text, and a well-formed table without rows.
const TextTableCase kTextTableCases[] = {
    {"Missing", [](const fs::path& t) { fs::remove(t); },
     "the text table is missing: no Datas/Language in the resources folder "},
    {"Broken", [](const fs::path& t) { std::ofstream(t) << "[{\"id\": 0, \"en\": 5"; },
     "cannot be read: parse error at line 1"},
    {"WrongType", [](const fs::path& t) { std::ofstream(t) << "[{\"id\": 0, \"en\": 5}]"; },
     "cannot be read: "},
    {"Empty", [](const fs::path& t) { std::ofstream(t) << "[]"; }, "holds no texts"},
};

// Four tables on four screens make 16 runs of the program, each on a copy of its own, so no run
// sees the files of another.
TEST(TextTable, MissingOrBrokenEveryScreenShowsTheCannotStartDialogAndTheRunExitsWithOne) {
    for (const TextTableCase& c : kTextTableCases) {
        for (const char* screen : {"", "map", "editor", "battle"}) {
            SCOPED_TRACE(std::string(c.name) + " on " + (*screen ? screen : "home"));
            ResourceCopy copy;
            Kolvar::ManagerLanguage::Unload();
            c.spoil(copy.dir / "Datas" / "Language.json");
            const std::string png = (copy.dir / "shot.png").string();
            // The program itself, whose window backend draws the picture.
            const std::string err = (copy.dir / "stderr").string();
            const int status =
                std::system(("KOLVAR_QUIET_LOG=1 KOLVAR_RESOURCES='" + copy.dir.string() +
                             "' KOLVAR_DATA_DIR='" + copy.dir.string() + "' '" + KOLVAR_KOLVAR_EXE +
                             "' --screenshot '" + png + "' --frames 5" +
                             (*screen ? std::string(" --screen ") + screen : std::string()) +
                             " >/dev/null 2>'" + err + "'")
                                .c_str());
            Outcome run;
            run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            std::ifstream in(err);
            run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            EXPECT_EQ(run.code, 1) << run.err;
            const std::string line = "kolvar: the game cannot start: the text table ";
            const size_t at = run.err.find(line);
            // Must hold before the next check, which searches from this position on: the reason
            // has to stand in the closing line or after it, and an earlier mention in the output
            // does not count.
            ASSERT_NE(at, std::string::npos) << run.err;
            EXPECT_NE(run.err.find(c.says, at), std::string::npos) << run.err;
            EXPECT_TRUE(fs::exists(png)) << "the dialog is drawn";
        }
    }
    Kolvar::ManagerLanguage::Unload();
}

TEST_F(CannotStart, WithoutTheTextTableTheHomeScreenIsTheDialogInEnglish) {
    ResourceCopy copy;
    // ResourceCopy unloads only the unit and attack tables. Texts loaded by an earlier test would
    // otherwise still be in memory and the missing file would go unnoticed.
    Kolvar::ManagerLanguage::Unload();
    fs::remove(copy.dir / "Datas" / "Language.json");
    Platform::Engine run;
    Platform::HeadlessBackend frames(run);
    // Registers the game's own screens instead of building the dialog directly as the test above
    // does, so this covers the choice of the dialog in place of the home screen.
    Kolvar::RegisterScreens(run);
    run.LoadSceneNow("HomeScene");
    frames.Step();
    std::vector<Kolvar::PopupMessage*> dialogs;
    for (int i = 0; i < run.scene().RootCount(); ++i)
        run.scene().GetRoot(i)->GetComponentsInChildren(dialogs, false);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->txtTitle->text, "The game cannot start");
    EXPECT_EQ(dialogs[0]->txtContent->text.rfind("the text table is missing", 0), 0u);
    EXPECT_EQ(run.scene().Find("Canvas/Buttons"), nullptr) << "no home screen half built";
    dialogs[0]->btnOK->callBack();
    frames.Step();
    EXPECT_TRUE(run.QuitRequested());
    // Leaves no state of this test's text table behind, so the next user of the texts loads them
    // afresh.
    Kolvar::ManagerLanguage::Unload();
}

class SavedLevel : public KolvarTest::BattleWorld {
  protected:
    // As a member it is in place before the test body touches SaveData and stays until the body
    // has ended.
    KolvarTest::SaveFolder folder;
};

TEST_F(SavedLevel, ALevelBeyondTheFileIsClampedToItsLastWithAWarning) {
    using KolvarTest::Entry;
    // The stored level counts from 0 and the warning from 1, so 164 is announced as level 165.
    // With two levels in the file the last index is 1, which is announced as level 2.
    Kolvar::SaveData::Instance().lv = 164;  // level 165 of a file of two
    // The two levels hold different kinds, a walker and a shooter, so the kind that appears on the
    // field tells which level is being played.
    Kolvar::LogicGame* game = BuildBattle(KolvarTest::LevelJson(
        {{Entry(KolvarTest::kWalker, 0, 300, 0)}, {Entry(KolvarTest::kShooter, 0, 300, 0)}}));
    Step();
    EXPECT_TRUE(game->PLAYING);
    EXPECT_EQ(CountLogs(Platform::LogType::Error) + CountLogs(Platform::LogType::Exception), 0);
    EXPECT_EQ(LastLog(Platform::LogType::Warning).message, "The saved level 165 is not in " +
                                                               levelFile +
                                                               ", which holds 2 levels; playing "
                                                               "level 2");
    // The clamped index is also put back into the record, so the level out of range does not
    // remain there.
    EXPECT_EQ(Kolvar::SaveData::Instance().lv, 1);
    Step();
    EXPECT_NE(FindOn(game->listEnemy, KolvarTest::kShooter), nullptr) << "the last level plays";
}

TEST(SavedCounts, ANegativeStoredLevelOrTutorialStepIsADamagedRecordKeptAside) {
    for (const char* field : {"lv", "stepTuT"}) {
        SCOPED_TRACE(field);
        KolvarTest::SaveFolder folder;
        Kolvar::SaveData record;
        // The comparison goes through std::string because comparing two const char pointers would
        // compare addresses, not letters. One field is spoiled per round, so the message must name
        // the right one.
        if (field == std::string("lv")) record.lv = -165;
        if (field == std::string("stepTuT")) record.stepTuT = -1;
        // The file is written by the regular writer and is well formed; only the negative value in
        // it can make the load refuse it.
        Platform::Files::WriteAllAtomic(Kolvar::ManagerStorage::SavePath(),
                                        Platform::NrbfWriter::Write(record.ToObject()));
        std::vector<std::string> said;
        // Subscribed before the load so that its error is caught. The listener writes to the local
        // list by reference and therefore has to be unsubscribed before the round ends.
        const int token = Platform::Log::Subscribe(
            [&](const std::string& m, const std::string& d, Platform::LogType t) {
                if (t == Platform::LogType::Error) said.push_back(m + " | " + d);
            });
        // Keeps the expected error out of the test's output; the subscriber still receives it.
        Platform::Log::SetEcho(false);
        const Kolvar::SaveData loaded = Kolvar::ManagerStorage::LoadGame();
        Platform::Log::SetEcho(true);
        Platform::Log::Unsubscribe(token);
        EXPECT_EQ(loaded.lv, 0);
        EXPECT_EQ(loaded.stepTuT, 0) << "a new record";
        ASSERT_EQ(said.size(), 1u);
        // Ends at the minus sign, so one pattern fits both -165 and -1.
        EXPECT_NE(said[0].find(std::string("the save file's ") + field + " is -"),
                  std::string::npos)
            << said[0];
        EXPECT_NE(said[0].find("The file was kept as "), std::string::npos) << said[0];
    }
}

// ---- Parse errors quote the text's bytes printably ---------------------------------------------

TEST(ParseErrors, RawBytesOfABrokenFileAreShownEscaped) {
    struct Case {
        const char* text;
        const char* quoted;  // how the message quotes what it last read
    };
    // The quotation ends at the byte the parser stopped on: in the first case that is FF, so FE is
    // not quoted. C3 opens a two-byte character that never gets its second byte. In the third case
    // a whole three-byte character comes before the surrogate ED A0 80, and only ED has to appear
    // escaped.
    const Case cases[] = {{"[\xFF\xFE]", "last read: '[\\xFF'"},
                          {"[1,\xC3]", "last read: '1,\\xC3'"},
                          {"[\"ti\xE1\xBA\xBFng\",\xED\xA0\x80]", "\\xED"}};
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's file.
    const fs::path file = fs::temp_directory_path() / ("kolvar-bytes-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quoted);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        // The file goes in both ways, through the level checker and through a battle start, and
        // both must quote it alike and exit with 2.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"level", "check", file.string()},
              std::vector<std::string>{"--headless", "--level-file", file.string()}}) {
            const Outcome run = RunKolvar(args);
            EXPECT_EQ(run.code, 2);
            EXPECT_NE(run.err.find(c.quoted), std::string::npos) << run.err;
            // Read as unsigned char: where char is signed, bytes from 0x80 up would be negative
            // and fail the comparison, although well-formed characters beyond ASCII are allowed.
            for (const unsigned char byte : run.err)
                EXPECT_TRUE(byte >= 0x20 || byte == '\n') << "a raw byte " << int(byte);
            // Looks only for bytes that would be malformed here: F5 and above never occur in
            // UTF-8, and C3 and ED come from the cut-off character and the surrogate. E1 is not in
            // the list, because the whole character in the third case may be shown as it is.
            const bool rawHigh = std::any_of(run.err.begin(), run.err.end(), [](char ch) {
                return static_cast<unsigned char>(ch) >= 0xF5 ||
                       static_cast<unsigned char>(ch) == 0xC3 ||
                       static_cast<unsigned char>(ch) == 0xED;
            });
            EXPECT_FALSE(rawHigh) << "a byte that is not UTF-8 is echoed";
        }
    }
    fs::remove(file);
}

}  // namespace
