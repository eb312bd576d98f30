// A designer's round trip: edit two waves through the screen, save, play a test battle of the
// saved file (checked with the battle's trace), go back to the editor and test again; the
// editor's own level file; `kolvar --editor --headless`.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <nlohmann/json.hpp>
#include <sstream>

#include "battle/BattleTrace.h"
#include "battle/LogicGame.h"
#include "battle/Unit.h"
#include "data/LevelFile.h"
#include "editor/EditorFixture.h"
#include "editor/EditorLevelFile.h"
#include "platform/engine/Resources.h"
#include "support/CaseFolder.h"
#include "support/RunCommand.h"
#include "tools/HeadlessEditor.h"

using Kolvar::ManagerScene;
using KolvarTest::LevelOf;
using KolvarTest::Unit;
using WorldEditor::Level;
using WorldEditor::LevelFile;
using WorldEditor::Object;
namespace fs = std::filesystem;

namespace {

// The units a battle places by its waves, with the battle clock when each was placed.
class SpawnTrace : public Kolvar::BattleTrace {
  public:
    // One placed unit: its local position, its idle time, and the battle clock at the moment it
    // was placed.
    struct Spawn {
        int id;
        bool enemy;
        float x, y, idle, time;
    };
    std::vector<Spawn> spawns;
    // Set by OnStart and read by OnSpawn without a check, so the trace must be attached before the
    // battle's first frame. The battle is not owned.
    const Kolvar::LogicGame* game = nullptr;

    void OnStart(const Kolvar::LogicGame& g) override { game = &g; }
    void OnSpawn(const Kolvar::Unit& unit, bool enemy, bool byTap) override {
        // Units placed by a tap do not come from the wave records, so they would upset the
        // comparison with the file.
        if (byTap) return;
        const Platform::Vec3& at = unit.gameObject()->LocalPosition();
        spawns.push_back({unit.id, enemy, at.x, at.y, unit.timeIdle, game->timer});
    }
    void OnWave(int) override {}
    void OnRelease(int, int, int) override {}
    void OnHit(const Kolvar::Unit&, int, int) override {}
    void OnDeath(const Kolvar::Unit&) override {}
    void OnEnd(const char*) override {}
};

using Outcome = KolvarTest::CommandOutcome;

// Runs kolvar with these arguments; standard output and error together.
Outcome Kolvar(const std::string& args, bool withErrors = true) {
    // The arguments go into a shell line as they are, so paths in them must not contain spaces.
    // Without errors, standard output holds only what the program prints there, which lets a
    // caller parse it line by line.
    const std::string command = "KOLVAR_QUIET_LOG=1 " KOLVAR_KOLVAR_EXE " " + args +
                                (withErrors ? " 2>&1" : " 2>/dev/null");
    return KolvarTest::RunCommand(command);
}

// Moves between the editor and the battle within one engine. The editor pointer is valid only
// while the editor scene is open, so PlayTest clears it and BackToEditor sets it again; the trace
// collects the spawns of the latest battle.
class RoundTrip : public KolvarTest::EditorFixture {
  protected:
    // Clicks Test, attaches a trace to the battle screen that opens and plays `seconds`.
    // With unsaved edits the editor asks first: the answer is "Test the saved file".
    SpawnTrace& PlayTest(float seconds) {
        Click(world->btnTest);
        AnswerDialog(Answer::Second);
        world = nullptr;
        EXPECT_EQ(scene().name(), ManagerScene::BATTLE_SCENE);
        Kolvar::LogicGame* game = Kolvar::FindBattle(scene());
        EXPECT_NE(game, nullptr);
        // Starting from an empty trace keeps the spawns of an earlier test battle out of the next
        // comparison.
        trace = SpawnTrace{};
        if (!game) return trace;
        // Attached before the first Step(), so that OnStart reaches the trace and gives it the
        // battle whose clock it reads.
        game->trace = &trace;
        // The frame limit ends the loop if the battle clock stops, for instance because the battle
        // is over; the check on PLAYING then reports it.
        while (game->timer < seconds && game->frame < 10000)
            Step();
        EXPECT_TRUE(game->PLAYING);
        return trace;
    }
    // Taps the battle's way back and picks up the editor that opens.
    void BackToEditor() {
        Platform::GameObject* back = scene().Find("Canvas/BtnBackToEditor");
        ASSERT_NE(back, nullptr);
        Tap(back);
        ASSERT_EQ(scene().name(), ManagerScene::EDITOR_SCENE);
        world = Kolvar::FindEditor(scene());
        ASSERT_NE(world, nullptr);
        Step();  // its start
    }
    // Each entry was placed once, as written, in the first frame its time had passed.
    void ExpectSpawned(const std::vector<Object>& entries) const {
        // Equal counts, together with a match for each entry, rule out extra spawns as long as the
        // entries differ in id or position.
        ASSERT_EQ(trace.spawns.size(), entries.size());
        for (const Object& e : entries) {
            SCOPED_TRACE("unit " + std::to_string(e.id));
            // Entries are found by id and position and not by index, because the order of release
            // can differ from the order in the wave.
            auto it = std::find_if(trace.spawns.begin(), trace.spawns.end(), [&](const auto& s) {
                return s.id == e.id && s.x == e.x && s.y == e.y;
            });
            ASSERT_NE(it, trace.spawns.end());
            EXPECT_EQ(it->enemy, e.isEnemy);
            EXPECT_EQ(it->idle, e.timeIdle);
            // A unit comes in the first frame whose clock is strictly past its time, so it is late
            // by more than zero and by at most one frame. The factor 1.001 leaves room for
            // rounding in the summed clock.
            EXPECT_GT(it->time, e.timeAppear);
            EXPECT_LE(it->time, e.timeAppear + backend.dt() * 1.001f);
        }
    }

    // The battle keeps a plain pointer to this member, so it lives in the fixture and outlasts the
    // PlayTest call that attached it.
    SpawnTrace trace;
};

TEST_F(RoundTrip, EditSaveTestBackAndTestAgain) {
    // This level is never edited; the file comparison after the save shows that saving leaves it
    // as it was.
    const Level untouched = LevelOf({{Unit(2, 9, 500, 0)}}, 12000);
    WriteLevels({LevelOf({{Unit(1, 0.5f, 400, 100)}, {}}, 8000), untouched});
    Open();

    // Wave 1: move the unit from the file, add an archer, make it the player's, give it times.
    Drag(Shown()[0], {10, -20}, {-60, 40});
    WorldEditor::ObjectPrefab* archer = AddUnit(2, 300, -150);
    ASSERT_NE(archer, nullptr);
    Click(archer->btnSwap);
    Retype(archer->ebTimeAppear, "1.25");
    Retype(archer->ebTimeIdle, "0.5");
    // Wave 2: two enemies.
    Click(world->btnNextWave);
    Retype(AddUnit(3, -500, 200)->ebTimeAppear, "0.75");
    Retype(AddUnit(1, 450, 0)->ebTimeAppear, "1.5");
    Retype(world->ebEnemyHP, "9500");
    Click(world->btnSave);

    // The drag by (-60, 40) takes unit 1 from (400, 100) to (340, 140) and leaves its time of 0.5
    // alone. The archer carries the swapped side and both typed times.
    const std::vector<Object> wave1{Unit(1, 0.5f, 340, 140),
                                    Unit(2, 1.25f, 300, -150, false, 0.5f)};
    const std::vector<Object> wave2{Unit(3, 0.75f, -500, 200), Unit(1, 1.5f, 450, 0)};
    EXPECT_EQ(FileText(), LevelFile::GetJson({LevelOf({wave1, wave2}, 9500), untouched}));
    EXPECT_EQ(logs.back().message, path + " was created");

    // The headless battle's trace of the saved file from wave 2 shows the same placements.
    const Outcome run = Kolvar(
        "--headless --level-file " + path + " --level 0 --wave 1 --max-seconds 2 --trace -", false);
    ASSERT_EQ(run.code, 0);
    // The trace is one JSON object per line. Standard error was left out of this run because a
    // single log line among them would make the parser throw.
    std::istringstream lines(run.output);
    std::vector<Object> traced;
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json ev = nlohmann::json::parse(line);
        if (ev["ev"] != "spawn") continue;
        // The time of the spawn goes into the record's appearance time, to be compared with the
        // time asked for below.
        traced.push_back(Unit(ev["id"], ev["t"], ev["x"], ev["y"], ev["side"] == "enemy"));
    }
    ASSERT_EQ(traced.size(), 2u) << run.output;
    for (size_t i = 0; i < traced.size(); ++i) {
        // Released in the reverse of their wave order when due together; here one by one.
        const Object& e = wave2[i];
        EXPECT_EQ(traced[i].id, e.id);
        EXPECT_EQ(traced[i].x, e.x);
        EXPECT_EQ(traced[i].y, e.y);
        EXPECT_EQ(traced[i].isEnemy, e.isEnemy);
        EXPECT_GT(traced[i].timeAppear, e.timeAppear);
        // The headless battle steps by 1/60 s, so the unit due at 0.75 must appear after 0.75 and
        // by about 0.7667.
        EXPECT_LE(traced[i].timeAppear, e.timeAppear + 1.001f / 60);
    }

    // A unit added after the save is not in the test battle, which plays the file.
    AddUnit(4, 0, -250);
    // Two seconds are enough for both units of the wave, due at 0.75 and 1.5.
    PlayTest(2);
    EXPECT_EQ(WorldEditor::WorldEditor::Instance, nullptr);
    // The path stays set during the battle while the test request is already used up, so the way
    // back can open the same file.
    EXPECT_EQ(ManagerScene::EditorLoadPath, path);
    EXPECT_FALSE(ManagerScene::IsTest) << "the battle took the request";
    ExpectSpawned(wave2);

    // Back on level 1, wave 2, with the unit added after the save still there, unsaved.
    BackToEditor();
    EXPECT_EQ(world->txtLevel->text, "LEVEL 1");
    EXPECT_EQ(world->txtWave->text, "WAVE 2");
    // Two units from the saved wave and the one added after the save.
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_NE(world->State()->levels, LevelFile::Load(path).value());
    EXPECT_FALSE(ManagerScene::FromEditor);

    // The editor is still unsaved, so the question comes again. The battle must now play wave 1,
    // which shows that the wave on screen is passed on for each test.
    Click(world->btnPrevWave);
    PlayTest(2);
    ExpectSpawned(wave1);
}

// Goes through the answers to the question in turn: testing the saved file fails because the wave
// is not in it, cancelling changes nothing, and saving first makes the same test work.
TEST_F(RoundTrip, TestingAWaveThatIsOnlyInMemoryAsksAndNamesItOneBased) {
    WriteLevels({LevelOf({{}})});
    Open();
    Click(world->btnAddWave);  // only in memory
    Click(world->btnTest);
    ASSERT_NE(OpenDialog(), nullptr) << "unsaved edits: the editor asks first";
    EXPECT_EQ(scene().name(), ManagerScene::EDITOR_SCENE);
    AnswerDialog(Answer::Second);  // test the saved file: it has no wave 2
    EXPECT_EQ(scene().name(), ManagerScene::EDITOR_SCENE);
    // The wave has index 1 and the level index 0, but the message counts from one as the screen
    // does.
    EXPECT_EQ(LastLog(Platform::LogType::Error).message,
              "Wave 2 of level 1 is not in the saved file. Save first, then test.");
    EXPECT_EQ(CountLogs(Platform::LogType::Exception), 0);
    // The failed test may leave a dialog open; it is cleared so that the next click on Test starts
    // afresh.
    DismissDialogs();
    Click(world->btnTest);
    AnswerDialog(Answer::Close);  // cancel: nothing happens
    EXPECT_EQ(scene().name(), ManagerScene::EDITOR_SCENE);
    Click(world->btnTest);
    AnswerDialog(Answer::First);  // save and test
    ASSERT_EQ(scene().name(), ManagerScene::BATTLE_SCENE);
    Step();
    // A wave without units does not end the battle in its first frame.
    EXPECT_TRUE(Kolvar::FindBattle(scene())->PLAYING);
    EXPECT_EQ(FileText(), LevelFile::GetJson({LevelOf({{}, {}})}));
    BackToEditor();
    EXPECT_EQ(world->txtWave->text, "WAVE 2");
}

// Wave 2 of a level whose wave 2 starts at 38 s.
std::vector<Level> LateSecondWave() {
    // The long wait before 38 s gives the skip something to jump over, and the unit at 40 s shows
    // whether it jumps too far.
    return {LevelOf({{Unit(1, 0.5f, -300, 0)}, {Unit(2, 38, 400, 0), Unit(3, 40, 500, 100)}})};
}

TEST_F(RoundTrip, ADesignersRoundTripEditUndoTwiceRedoOnceSaveTestWave2WithTheSkipAndBack) {
    WriteLevels(LateSecondWave());
    Open();
    Click(world->btnNextWave);
    Drag(Shown()[0], {0, 0}, {-100, 0});     // 1: 400 -> 300
    Retype(Shown()[1]->ebTimeAppear, "45");  // 2: 40 -> 45
    Click(Shown()[0]->btnSwap);              // 3: the player's
    backend.input().PressKey('z' | Platform::kModCtrl);
    backend.input().PressKey('z' | Platform::kModCtrl);
    backend.input().PressKey('y' | Platform::kModCtrl);
    Step();
    backend.input().PressKey('s' | Platform::kModCtrl);
    Step();
    // The two undos take back the swap and the typed time, and the redo brings back only the time.
    // So the file has x 300 and time 45, and unit 2 is still an enemy.
    const std::vector<Object> wave2{Unit(2, 38, 300, 0), Unit(3, 45, 500, 100)};
    EXPECT_EQ(FileText(), LevelFile::GetJson({LevelOf({{Unit(1, 0.5f, -300, 0)}, wave2})}));

    // PlayTest does not fit here: no question comes up, and it would let the clock run before the
    // skip could be tapped.
    Click(world->btnTest);  // saved: no question
    world = nullptr;
    ASSERT_EQ(scene().name(), ManagerScene::BATTLE_SCENE);
    Kolvar::LogicGame* game = Kolvar::FindBattle(scene());
    ASSERT_NE(game, nullptr);
    game->trace = &trace;
    Step(2);
    Platform::GameObject* skip = scene().Find("Canvas/SkipToFirstUnit/BtnSkip");
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(skip->activeSelf());
    EXPECT_LT(game->timer, 1.0f) << "the clock runs from 0";
    Tap(skip);
    Step();
    ASSERT_EQ(trace.spawns.size(), 1u) << "the first unit came at once";
    EXPECT_EQ(trace.spawns[0].id, 2);
    EXPECT_GT(trace.spawns[0].time, 38.0f);
    // Two frames of room: the jump brings the clock close to 38, and the unit still waits for a
    // frame that is past its time.
    EXPECT_LE(trace.spawns[0].time, 38.0f + 2 * backend.dt());
    // After the jump about 8 s remain until 46, just past the second unit's saved time of 45.
    while (game->timer < 46)
        Step();
    EXPECT_EQ(trace.spawns.size(), 2u) << "the second at its own time on the same clock";
    EXPECT_FALSE(skip->activeSelf()) << "nothing left to wait for";

    BackToEditor();
    EXPECT_EQ(world->txtWave->text, "WAVE 2");
    EXPECT_EQ(world->State()->levels, LevelFile::Load(path).value());
}

// The step runs from 1/120 s to a full second, since a jump that suits short frames could
// overshoot or fall short with long ones.
TEST_F(RoundTrip, TheSkipBringsTheFirstUnitInTheNextFrameAtEveryFrameTime) {
    for (float dt : {1.0f / 120, 1.0f / 60, 0.25f, 1.0f}) {
        SCOPED_TRACE(dt);
        backend.SetDt(dt);
        WriteLevels(LateSecondWave());
        // As the editor's test of level 1, wave 2 asks for it.
        ManagerScene::FromEditor = ManagerScene::IsTest = true;
        ManagerScene::Level = 0;
        ManagerScene::Wave = 1;
        ManagerScene::EditorLoadPath = path;
        engine.LoadSceneNow(ManagerScene::BATTLE_SCENE);
        Kolvar::LogicGame* game = Kolvar::FindBattle(scene());
        ASSERT_NE(game, nullptr);
        trace = SpawnTrace{};
        game->trace = &trace;
        Step();
        Tap(scene().Find("Canvas/SkipToFirstUnit/BtnSkip"));
        Step();
        // Exactly one spawn also means that unit 3, due at 40, has not come along, even with a
        // step of one second. In that case the first may appear anywhere after 38 and up to about
        // 40.
        ASSERT_EQ(trace.spawns.size(), 1u);
        EXPECT_GT(trace.spawns[0].time, 38.0f);
        EXPECT_LE(trace.spawns[0].time, 38.0f + 2 * dt + 0.001f);
        // The request is static and outlives the scene, so it is cleared before the next frame
        // time sets its own.
        ClearRequests();
    }
}

// Without a test request from the editor the battle screen builds neither the back button nor the
// skip, so both lookups give null.
TEST_F(RoundTrip, ABattleThatIsNotATestHasNoWayBack) {
    engine.LoadSceneNow(ManagerScene::BATTLE_SCENE);
    EXPECT_EQ(scene().Find("Canvas/BtnBackToEditor"), nullptr);
    EXPECT_EQ(scene().Find("Canvas/SkipToFirstUnit"), nullptr);
}

// ---- The editor's own level file --------------------------------------------------------------

class EditorLevelFileTest : public ::testing::Test {
  protected:
    // Points the data folder at an empty place for each test. The variable must be set before
    // ResetDataDir(), so that the folder is worked out from the new value; programs started by the
    // test inherit it too.
    EditorLevelFileTest() {
        const char* before = std::getenv("KOLVAR_DATA_DIR");
        if (before) saved_ = before;
        dir = KolvarTest::CaseFolder("kolvar-editor-data-");
        fs::remove_all(dir);
        setenv("KOLVAR_DATA_DIR", dir.c_str(), 1);
        Platform::Files::ResetDataDir();
        Platform::Log::SetEcho(false);
    }
    ~EditorLevelFileTest() override {
        // A variable that was not set before is removed again, not left empty, since the two can
        // mean different things to the code that reads it.
        if (saved_)
            setenv("KOLVAR_DATA_DIR", saved_->c_str(), 1);
        else
            unsetenv("KOLVAR_DATA_DIR");
        Platform::Files::ResetDataDir();
        Platform::Log::SetEcho(true);
        fs::remove_all(dir);
    }
    fs::path dir;

  private:
    // Empty when the variable was not set. The value is copied because the pointer from getenv may
    // no longer hold it after setenv.
    std::optional<std::string> saved_;
};

TEST_F(EditorLevelFileTest, TheDefaultIsAPerUserCopyOfTheShippedFileMadeOnFirstUse) {
    const std::string shipped = WorldEditor::LevelFile::LoadText(Kolvar::ShippedLevelFile());
    const std::string copy = Kolvar::EditorLevelFile("");
    EXPECT_EQ(fs::path(copy), dir / "levels.json");
    EXPECT_EQ(Platform::Files::ReadAll(copy), shipped);

    // The copy is overwritten with text unlike the shipped file's, so a second call that copied
    // again would be noticed. The shipped file itself must stay as it was.
    Platform::Files::WriteAllAtomic(copy, "[]");
    EXPECT_EQ(Kolvar::EditorLevelFile(""), copy);
    EXPECT_EQ(Platform::Files::ReadAll(copy), "[]") << "a copy that exists is the designer's";
    EXPECT_EQ(WorldEditor::LevelFile::LoadText(Kolvar::ShippedLevelFile()), shipped);
    // A path given by the caller comes back as it is, even though no such file was made here.
    EXPECT_EQ(Kolvar::EditorLevelFile("/some/where.json"), "/some/where.json");
}

// ---- kolvar --editor --headless ---------------------------------------------------------------

TEST_F(EditorLevelFileTest, TheHeadlessEditorRunsItsFramesOnTheFileGivenOrSaysWhatIsWrong) {
    fs::create_directories(dir);
    const std::string file = (dir / "mine.json").string();
    // Two levels, the second a default one: the report must count both but describe only the wave
    // on screen, with its two units.
    Platform::Files::WriteAllAtomic(
        file, LevelFile::GetJson({LevelOf({{Unit(1, 0, 0, 0), Unit(2, 0, 90, 0)}}), Level{}}));
    Outcome run = Kolvar("--editor --headless --frames 3 --level-file " + file);
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.output, "kolvar: the level editor ran 3 frames on " + file +
                              ": 2 levels; level 1, wave 1 on screen with 2 units\n");

    // An unreadable level file does not stop the editor from opening: it shows one level and runs
    // its default single frame, but the logged error turns the exit code into 1.
    Platform::Files::WriteAllAtomic(file, "not json");
    run = Kolvar("--editor --headless --level-file " + file);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find("1 frame on " + file + ": 1 level;"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("the editor logged an error: Level"), std::string::npos)
        << run.output;

    // An option of the other headless mode is refused with exit code 2, which sets a wrong command
    // line apart from a run that logged an error.
    run = Kolvar("--editor --headless --seed 3");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.output.find("--seed is an option of the headless battle"), std::string::npos)
        << run.output;
}

}  // namespace
