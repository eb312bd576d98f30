// Undo and redo of every change a designer makes on the editor screen: each command or edit,
// undone, gives back the wave and level records (and the level and wave on screen) exactly as
// before it, and redone, exactly as after it.

#include <gtest/gtest.h>

#include <functional>

#include "editor/EditorFixture.h"

using KolvarTest::LevelOf;
using KolvarTest::Unit;
using WorldEditor::EditorState;
using WorldEditor::Level;

namespace {

class History : public KolvarTest::EditorFixture {
  protected:
    // Two levels: the first with two waves (two units, one unit), the second with one unit.
    void OpenTwoLevels() {
        WriteLevels(
            {LevelOf({{Unit(1, 1, -300, 0), Unit(2, 2, 200, 0, false)}, {Unit(3, 5, 0, 100)}},
                     8000),
             LevelOf({{Unit(4, 0, 0, 0)}}, 9000)});
        Open();
    }
    // The levels as the screen shows them, with the level and wave on screen.
    EditorState Now() const {
        std::optional<EditorState> s = world->State();
        EXPECT_TRUE(s.has_value());
        return s.value_or(EditorState{});
    }
    void PressUndo() { world->Undo(); }
    void PressRedo() { world->Redo(); }
    int FirstPaletteId() const {
        for (auto* s : world->objSlot)
            if (s->gameObject()->activeSelf()) return s->id;
        return -1;
    }
};

void ExpectSame(const EditorState& a, const EditorState& b, const char* when) {
    EXPECT_EQ(a.levels, b.levels) << when;
    EXPECT_EQ(a.level, b.level) << when;
    EXPECT_EQ(a.wave, b.wave) << when;
}

TEST_F(History, UndoAndRedoOfEveryChangeGiveTheRecordsBackExactly) {
    struct Case {
        const char* name;
        std::function<void()> prepare;  // not part of the step
        std::function<void()> change;
    };
    const auto none = [] {};
    const Case cases[] = {
        {"moving a unit", none,
         [this] {
             Drag(Shown()[0], {10, 0}, {50, -30});
         }},
        {"typing an appearance time", none, [this] { Retype(Shown()[1]->ebTimeAppear, "7.5"); }},
        {"typing an idle time", none, [this] { Retype(Shown()[0]->ebTimeIdle, "3"); }},
        {"adding a unit", none, [this] { AddUnit(FirstPaletteId(), 0, 0); }},
        {"deleting a unit", none, [this] { Click(Shown()[0]->btnX); }},
        {"swapping a side", none, [this] { Click(Shown()[1]->btnSwap); }},
        {"adding a wave", none, [this] { Click(world->btnAddWave); }},
        {"deleting a wave", none, [this] { Click(world->btnDeleteWave); }},
        {"deleting the only wave", [this] { GoToLevel("2"); },
         [this] { Click(world->btnDeleteWave); }},
        {"pasting a wave",
         [this] {
             Click(world->btnCopyWave);
             Click(world->btnNextWave);
         },
         [this] { Click(world->btnPasteWave); }},
        {"the enemy health", none, [this] { Retype(world->ebEnemyHP, "12345"); }},
        {"adding a level", [this] { Click(world->btnLevel); }, [this] { Click(Panel().btnAdd); }},
        {"deleting a level", [this] { Click(world->btnLevel); },
         [this] { Click(Panel().btnDelete); }},
        {"cloning a level", [this] { Click(world->btnLevel); },
         [this] { Click(Panel().btnClone); }},
        {"an edit, then another wave", [this] { Click(Shown()[0]->btnSwap); },
         [this] { Click(world->btnNextWave); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenTwoLevels();
        c.prepare();
        const EditorState before = Now();
        const size_t steps = world->history.CanUndo() ? 1 : 0;
        c.change();
        const EditorState after = Now();
        if (std::string(c.name) == "an edit, then another wave") {
            // Showing another wave is no change of its own: undo takes the swap back.
            EXPECT_EQ(after.levels, before.levels);
            PressUndo();
            EXPECT_NE(Now().levels, before.levels);
            continue;
        }
        ASSERT_NE(after.levels, before.levels) << "the change changed nothing";
        ASSERT_TRUE(world->history.CanUndo());
        PressUndo();
        ExpectSame(Now(), before, "after undo");
        EXPECT_EQ(world->history.CanUndo(), steps == 1);
        PressRedo();
        ExpectSame(Now(), after, "after redo");
        EXPECT_FALSE(world->history.CanRedo());
    }
}

TEST_F(History, ANewChangeAfterAnUndoDropsWhatWasUndoneAndTheUnsavedMarkFollowsTheFile) {
    OpenTwoLevels();
    EXPECT_FALSE(world->history.Unsaved());
    Click(Shown()[0]->btnSwap);
    Click(Shown()[1]->btnSwap);
    EXPECT_TRUE(world->history.Unsaved());
    PressUndo();
    PressUndo();
    EXPECT_FALSE(world->history.Unsaved()) << "back to what the file holds";
    Click(Shown()[0]->btnX);
    EXPECT_FALSE(world->history.CanRedo());
    Click(world->btnSave);
    EXPECT_FALSE(world->history.Unsaved());
    PressUndo();
    EXPECT_TRUE(world->history.Unsaved()) << "the file no longer matches";
}

TEST_F(History, ATimeTextThatIsNotANumberIsRecordedOnlyOnceItIs) {
    OpenTwoLevels();
    Retype(Shown()[0]->ebTimeAppear, "1.25");
    Retype(Shown()[0]->ebTimeAppear, "abc");
    EXPECT_EQ(world->history.UndoName(), "editing a time");
    Drag(Shown()[1], {0, 0}, {0, 80});
    EXPECT_EQ(world->State(), std::nullopt);
    Retype(Shown()[0]->ebTimeAppear, "4");
    PressUndo();  // the drag and the text together
    EXPECT_EQ(Now().levels.at(0).listWave.at(0).listObj.at(0).timeAppear, 1.25f);
    EXPECT_EQ(Now().levels.at(0).listWave.at(0).listObj.at(1).y, 0.0f);
}

}  // namespace
