// The battle clock as the editor shows it (each wave's real start, entries released at once,
// the shift of a wave's times, the check), work on a selection of many cards, and nothing lost
// across a test battle, a level switch or a closed editor.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/LevelCheck.h"
#include "editor/ChecksPanel.h"
#include "editor/EditorFixture.h"
#include "editor/EditorInspector.h"
#include "editor/EditorSelection.h"
#include "editor/EditorSession.h"
#include "editor/EntryList.h"
#include "editor/LevelChecks.h"
#include "editor/LevelFiles.h"
#include "editor/WaveTimeline.h"
#include "platform/engine/Files.h"
#include "platform/engine/Input.h"
#include "support/RunCommand.h"

using KolvarTest::LevelOf;
using KolvarTest::Unit;
using WorldEditor::Level;
using WorldEditor::Object;

namespace {

// Wave 2 ends at 62 s; wave 3 was authored from 1 s to 12 s.
Level TrappedLevel() {
    std::vector<Object> third;
    for (int i = 0; i < 12; ++i)
        third.push_back(Unit(1 + i % 3, static_cast<float>(i + 1), -600 + 100 * i, 0));
    return LevelOf({{Unit(1, 2, 0, 0)}, {Unit(2, 61, 0, 0), Unit(3, 62, 300, 0)}, third});
}

TEST(BattleClock, EachWaveStartsWhenEveryEntryBeforeItIsDue) {
    const struct {
        const char* name;
        Level level;
        int first;
        std::vector<float> starts;
    } cases[] = {
        {"the clock runs across waves", TrappedLevel(), 0, {0, 2, 62}},
        {"an empty first wave",
         LevelOf({{}, {Unit(1, 5, 0, 0)}, {Unit(1, 3, 0, 0)}}),
         0,
         {0, 0, 5}},
        {"a wave of earlier times does not move the start back",
         LevelOf({{Unit(1, 9, 0, 0)}, {Unit(1, 4, 0, 0)}, {Unit(1, 1, 0, 0)}}),
         0,
         {0, 9, 9}},
        {"a test from wave 2 starts its clock there", TrappedLevel(), 1, {0, 0, 62}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Kolvar::LevelCheck::WaveStarts(c.level, c.first), c.starts);
    }
    EXPECT_EQ(Kolvar::LevelCheck::ReleaseTime(1, 62), 62);
    EXPECT_EQ(Kolvar::LevelCheck::ReleaseTime(70, 62), 70);
}

TEST(BattleClock, TheCheckNamesAWavesEntriesDueBeforeItStarts) {
    const std::vector<WorldEditor::LevelFinding> found =
        WorldEditor::CheckLevels({TrappedLevel()}, WorldEditor::CheckScope::Battle);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Where() + ": " + found[0].what,
              "level 1, wave 3: 12 entries are due before the wave starts at 62 s; they appear "
              "at once");
    EXPECT_EQ(found[0].severity, WorldEditor::Severity::Warning);
}

class GroupAndClock : public KolvarTest::EditorFixture {
  protected:
    WorldEditor::EditorSelection& Selection() {
        return *scene().Find("Canvas/EditorTools")->GetComponent<WorldEditor::EditorSelection>();
    }
    WorldEditor::EditorSession& Session() {
        return *scene().Find("Canvas/EditorTools")->GetComponent<WorldEditor::EditorSession>();
    }
    WorldEditor::EditorInspector& Inspector() {
        return *scene().Find("Canvas/InspectorBar")->GetComponent<WorldEditor::EditorInspector>();
    }
    void Key(int key) {
        backend.input().PressKey(key);
        Step();
    }
    // A press on a card with Shift held.
    void ShiftTap(const WorldEditor::ObjectPrefab* w) {
        const Platform::Vec2 at = Screen(w->image->gameObject()->Position());
        backend.input().PointerDown(at, Platform::PointerButton::Primary, 0, Platform::kModShift);
        backend.input().PointerUp(at);
        Step();
    }
    std::vector<std::string> Rows() {
        auto* list =
            scene().Find("Canvas/BottomBand/EntryList")->GetComponent<WorldEditor::EntryList>();
        std::vector<std::string> rows;
        for (const Kolvar::EasyButton* r : list->rows)
            if (r->gameObject()->activeSelf()) rows.push_back(r->txt->text);
        return rows;
    }
    std::vector<float> Times() {
        std::vector<float> times;
        const WorldEditor::EditorState state = world->State().value();
        for (const Object& e : state.levels[state.level].listWave[state.wave].listObj)
            times.push_back(e.timeAppear);
        return times;
    }
};

// Wave 3 shows its start at 62 s, its early entries at the start and marked; a shift by 60 s
// puts them after it, one undo step brings them back.
TEST_F(GroupAndClock, TheTimelineAndTheListShowTheRealClockAndTheShiftFixesIt) {
    WriteLevels({TrappedLevel()});
    Open();
    Key(Platform::kKeyPageDown);
    Key(Platform::kKeyPageDown);
    ASSERT_EQ(world->currentWave, 2);
    Step();
    auto* timeline =
        scene().Find("Canvas/BottomBand/Timeline")->GetComponent<WorldEditor::WaveTimeline>();
    EXPECT_EQ(timeline->Start(), 62);
    EXPECT_EQ(timeline->txtStart->text, "starts 62 s");
    int early = 0;
    for (const WorldEditor::TimelineMarker* m : timeline->markers)
        if (m->gameObject()->activeSelf() && m->nEarly->activeSelf()) ++early;
    EXPECT_EQ(early, 12);
    ASSERT_FALSE(Rows().empty());
    EXPECT_EQ(Rows()[0], "62 s (at once, t 1)   Footman   Enemy");

    Retype(Session().ebShift, "61.5");
    Click(Session().btnShift);
    EXPECT_EQ(Times().front(), 62.5f);
    Step();
    EXPECT_EQ(Rows()[0], "62.5 s   Footman   Enemy");
    EXPECT_TRUE(
        WorldEditor::CheckLevels(world->State()->levels, WorldEditor::CheckScope::Battle).empty());
    Key('z' | Platform::kModCtrl);
    EXPECT_EQ(Times().front(), 1);
}

// Shift+click adds cards; the arrows move them all and a held arrow is one undo step; the
// inspector shows what they share and "mixed" where they differ, and its buttons retime, swap
// and delete them all, each one step.
TEST_F(GroupAndClock, ASelectionOfManyCardsIsEditedAsOne) {
    WriteLevels({LevelOf({{Unit(1, 1, -400, 0), Unit(2, 3, 0, 0), Unit(3, 5, 400, 0)}})});
    Open();
    Tap(Shown()[0]->image->gameObject());
    ShiftTap(Shown()[2]);
    ASSERT_EQ(Selection().All().size(), 2u);
    Step();
    EXPECT_EQ(Inspector().txtKind->text, "2 units selected");
    EXPECT_EQ(Inspector().ebTimeAppear->text, "mixed");
    EXPECT_EQ(Inspector().ebY->text, "0");
    const size_t steps = world->history.Done();
    for (int i = 0; i < 5; ++i)
        Key(Platform::kKeyRight | Platform::kModShift);
    EXPECT_EQ(world->history.Done(), steps + 1) << "five nudges, one step";
    EXPECT_EQ(Shown()[0]->gameObject()->LocalPosition().x, -350);
    EXPECT_EQ(Shown()[2]->gameObject()->LocalPosition().x, 450);
    EXPECT_EQ(Shown()[1]->gameObject()->LocalPosition().x, 0) << "not selected";
    Click(Inspector().btnLater);
    EXPECT_EQ(Times(), (std::vector<float>{2, 3, 6}));
    Click(Inspector().btnSide);
    EXPECT_FALSE(Shown()[0]->IsEnemy());
    EXPECT_FALSE(Shown()[2]->IsEnemy());
    Key('d' | Platform::kModCtrl);
    EXPECT_EQ(Shown().size(), 5u);
    EXPECT_EQ(Selection().All().size(), 2u) << "the copies are selected";
    Key(Platform::kKeyDelete);
    EXPECT_EQ(Shown().size(), 3u);
    for (int undo = 0; undo < 5; ++undo)  // delete, duplicate, swap, retime, move
        Key('z' | Platform::kModCtrl);
    EXPECT_EQ(world->State()->levels, WorldEditor::LevelFile::Load(path).value());
    // Ctrl+A takes the whole wave.
    Key('a' | Platform::kModCtrl);
    EXPECT_EQ(Selection().All().size(), 3u);
}

// A box dragged over empty field selects the cards inside it.
TEST_F(GroupAndClock, ABoxOnTheEmptyFieldSelectsTheCardsInside) {
    WriteLevels({LevelOf({{Unit(1, 1, -400, 100), Unit(2, 3, -200, -100), Unit(3, 5, 400, 0)}})});
    Open();
    const Platform::Vec2 from = Screen({-600, 250, 0}), to = Screen({-100, -250, 0});
    backend.input().PointerDown(from);
    Step();
    for (int i = 1; i <= 4; ++i) {
        backend.input().PointerMove(
            {from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
        Step();
    }
    backend.input().PointerUp(to);
    Step();
    EXPECT_EQ(Selection().All(), (std::vector<WorldEditor::ObjectPrefab*>{Shown()[0], Shown()[1]}));
}

// Units copied from one level's wave paste into another level's later wave inside its range.
TEST_F(GroupAndClock, UnitsCopyAcrossLevelsIntoTheWavesRange) {
    WriteLevels({LevelOf({{Unit(1, 1, -400, 0), Unit(2, 2.5f, 0, 0)}}),
                 LevelOf({{Unit(3, 30, 0, 0)}, {}})});
    Open();
    Key('a' | Platform::kModCtrl);
    Key('c' | Platform::kModCtrl);
    GoToLevel("2");
    Key(Platform::kKeyPageDown);
    Key('v' | Platform::kModCtrl);
    EXPECT_EQ(Times(), (std::vector<float>{30, 31.5f})) << "from the wave's start, 1.5 s apart";
    EXPECT_EQ(Selection().All().size(), 2u);
}

// Undo, the selection and the clipboard come back from a test battle with the editor.
TEST_F(GroupAndClock, TheWorkSurvivesATestBattle) {
    WriteLevels({LevelOf({{Unit(1, 1, -400, 0), Unit(2, 2, 0, 0)}})});
    Open();
    Drag(Shown()[0], {0, 0}, {-50, 0});
    Tap(Shown()[1]->image->gameObject());
    Key('c' | Platform::kModCtrl);
    Key('s' | Platform::kModCtrl);
    Click(world->btnTest);
    ASSERT_EQ(scene().name(), Kolvar::ManagerScene::BATTLE_SCENE);
    Step(5);
    Tap(scene().Find("Canvas/BtnBackToEditor"));
    ASSERT_EQ(scene().name(), Kolvar::ManagerScene::EDITOR_SCENE);
    world = Kolvar::FindEditor(scene());
    Step();
    EXPECT_EQ(Selection().Selected(), Shown()[1]);
    Key('v' | Platform::kModCtrl);
    EXPECT_EQ(Shown().size(), 3u);
    Key('z' | Platform::kModCtrl);
    Key('z' | Platform::kModCtrl);
    EXPECT_EQ(Shown()[0]->gameObject()->LocalPosition().x, -400) << "the drag before the test";
}

// An enemy health typed and not saved stays with its level when another level is shown.
TEST_F(GroupAndClock, ATypedEnemyHealthStaysWithItsLevel) {
    WriteLevels({LevelOf({{}}, 8000), LevelOf({{}}, 9000)});
    Open();
    world->ebEnemyHP->SetText("12345");  // typed, the field not yet left
    GoToLevel("2");
    EXPECT_EQ(world->ebEnemyHP->text, "9000");
    GoToLevel("1");
    EXPECT_EQ(world->ebEnemyHP->text, "12345");
}

// A closed editor's unsaved levels are offered at the next start; a save removes the copy.
TEST_F(GroupAndClock, UnsavedLevelsAreOfferedAgainAfterTheEditorClosed) {
    WriteLevels({LevelOf({{Unit(1, 1, 0, 0)}})});
    Open();
    Click(world->btnAddWave);
    const std::string copy = WorldEditor::EditorSession::RecoveryPath(path);
    Step(static_cast<int>(WorldEditor::EditorSession::kRecoverySeconds / backend.dt()) + 2);
    ASSERT_TRUE(std::filesystem::exists(copy));
    engine.LoadSceneNow(Kolvar::ManagerScene::EDITOR_SCENE);  // as after a crash
    Step();
    world = Kolvar::FindEditor(scene());
    ASSERT_NE(OpenDialog(), nullptr);
    EXPECT_EQ(OpenDialog()->txtTitle->text, "Unsaved edits found");
    AnswerDialog(Answer::First);  // restore
    EXPECT_EQ(world->listLevel[0].listWave.size(), 2u);
    Key('s' | Platform::kModCtrl);
    EXPECT_FALSE(std::filesystem::exists(copy));
}

// The "Levels" dialog opens another level file (asking first about unsaved edits), keeps it
// among the recent files, and the editor stays on it across a test battle.
TEST_F(GroupAndClock, TheLevelsDialogOpensAnotherFileAndKeepsItAmongTheRecentOnes) {
    WriteLevels({LevelOf({{Unit(1, 1, 0, 0)}})});
    const std::string other = (dir / "other.json").string();
    Platform::Files::WriteAllAtomic(
        other,
        WorldEditor::LevelFile::GetJson({LevelOf({{Unit(2, 3, 100, 0)}}, 7000), LevelOf({{}})}));
    Open();
    WorldEditor::LevelFiles& files =
        *scene().Find("Canvas/EditorTools")->GetComponent<WorldEditor::LevelFiles>();
    Click(files.btnShow);
    ASSERT_TRUE(files.nPanel->activeSelf());
    Retype(files.ebPath, (dir / "missing.json").string());
    Click(files.btnOpen);
    EXPECT_EQ(world->LOAD_PATH, path) << "no file there: nothing changes";
    DismissDialogs();
    Click(world->btnAddWave);  // unsaved
    Retype(files.ebPath, other);
    Click(files.btnOpen);
    ASSERT_NE(OpenDialog(), nullptr) << "Save / Discard / Cancel";
    AnswerDialog(Answer::Second);  // discard
    EXPECT_EQ(world->LOAD_PATH, other);
    EXPECT_EQ(world->listLevel.size(), 2u);
    EXPECT_EQ(world->ebEnemyHP->text, "7000");
    const std::vector<std::string> recent = WorldEditor::LevelFiles::Recent();
    ASSERT_GE(recent.size(), 2u);
    EXPECT_EQ(recent[0], other);
    EXPECT_EQ(recent[1], path);
    Click(world->btnTest);
    ASSERT_EQ(scene().name(), Kolvar::ManagerScene::BATTLE_SCENE);
    Step(3);
    Tap(scene().Find("Canvas/BtnBackToEditor"));
    world = Kolvar::FindEditor(scene());
    Step();
    EXPECT_EQ(world->LOAD_PATH, other);
}

// The checks panel: findings grouped by kind under their severity, the count of what troubles
// the battle, a filter and scrolling; on the shipped file it agrees with `level check`.
TEST_F(GroupAndClock, TheChecksPanelGroupsFiltersAndScrolls) {
    std::vector<Object> stacked;
    for (int i = 0; i < 12; ++i)
        stacked.push_back(Unit(1, static_cast<float>(i), 0, static_cast<float>(i)));
    WriteLevels({LevelOf({stacked, {Unit(4242, 1, 0, 0), Unit(1, -2, 400, 0)}})});
    Open();
    Step();
    auto& checks = *scene().Find("Canvas/EditorTools")->GetComponent<WorldEditor::ChecksPanel>();
    EXPECT_EQ(checks.btnChecks->txt->text, "CHECKS (3)") << "11 notes not counted";
    std::vector<std::string> headings;
    for (const auto& line : checks.Lines())
        if (line.heading) headings.push_back(line.text);
    EXPECT_EQ(headings, (std::vector<std::string>{
                            "ERROR: unknown unit (1)", "WARNING: due before the wave starts (1)",
                            "WARNING: negative time (1)", "NOTE: cards on each other (11)"}));
    Click(checks.btnChecks);
    Click(checks.btnNotes);
    EXPECT_EQ(checks.Lines().size(), 12u);
    const Platform::Vec2 over = Screen(checks.nPanel->Position());
    backend.input().Scroll(over, -3);  // towards the user: later rows
    Step();
    EXPECT_EQ(checks.firstRow(), 1) << "twelve lines, eleven rows";
    Click(checks.btnAll);
    EXPECT_EQ(checks.firstRow(), 0);

    Platform::Files::WriteAllAtomic(
        path, Platform::Files::ReadAll(KOLVAR_SOURCE_DIR "/resources/levels/levels.json"));
    world->ReloadFile();
    Step();
    EXPECT_EQ(checks.Counted(), 0) << "level check: no findings";
    const KolvarTest::CommandOutcome run = KolvarTest::RunCommand(
        "KOLVAR_QUIET_LOG=1 '" KOLVAR_KOLVAR_EXE "' level check '" + path + "' 2>&1");
    EXPECT_NE(run.output.find("no findings"), std::string::npos) << run.output;
}

}  // namespace
