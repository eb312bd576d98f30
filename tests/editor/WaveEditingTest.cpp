// Level and wave editing through the editor's buttons: starting, stepping through waves, adding,
// deleting, copying and pasting them, the enemy health field, and what a bad time text or a
// level without waves does.

#include <gtest/gtest.h>

#include "editor/EditorFixture.h"
#include "editor/ObjectData.h"

using KolvarTest::LevelOf;
using KolvarTest::Unit;
using Platform::LogType;
using WorldEditor::Level;
using WorldEditor::LevelFile;

namespace {

// Drives the editor through its buttons and text fields, then checks the widgets on screen, the
// level list in memory and the text of the level file. Edits live in the widgets until a command
// collects the shown wave into its record, and they reach the file by saving. Stepping to another
// wave, adding, pasting and saving collect first, while copying does not, and several tests depend
// on that difference. A test that wants its own levels has to write the file before Open().
class WaveEditing : public KolvarTest::EditorFixture {
  protected:
    // One level of three waves holding one, two and three units.
    void OpenThreeWaves() {
        // Each wave holds as many units as its number, so ShownCount() alone tells which wave is
        // on screen.
        WriteLevels({LevelOf({{Unit(1, 1, 100, 0)},
                              {Unit(2, 2, 200, 10), Unit(2, 3, 210, 20)},
                              {Unit(3, 4, 300, 30), Unit(3, 5, 310, 40), Unit(3, 6, 320, 50)}})});
        Open();
    }
    int ShownCount() const { return static_cast<int>(Shown().size()); }
};

TEST_F(WaveEditing, StartingWithoutAFileShowsOneNewLevelWithNoWidget) {
    Open();
    EXPECT_EQ(world->txtLevel->text, "LEVEL 1");
    EXPECT_EQ(world->txtWave->text, "WAVE 1");
    EXPECT_EQ(world->ebEnemyHP->text, "10000");
    EXPECT_EQ(world->listLevel, std::vector<Level>{Level{}});
    EXPECT_EQ(ShownCount(), 0);
    EXPECT_EQ(Kolvar::ManagerScene::EditorLoadPath, path) << "kept for the test battle";
}

TEST_F(WaveEditing, AFileThatCannotBeReadLogsLevelAndStartsWithOneNewLevel) {
    // The text breaks off after a key's colon, so it cannot be parsed as JSON.
    Platform::Files::WriteAllAtomic(path, "[{\"enemyHP\":");
    Open();
    ASSERT_EQ(CountLogs(LogType::Error), 1);
    EXPECT_EQ(LastLog(LogType::Error).message, "Level");
    EXPECT_EQ(world->listLevel, std::vector<Level>{Level{}});
}

TEST_F(WaveEditing, ALevelWithoutWavesGetsOneEmptyWaveAndAWarningWhenRead) {
    Platform::Files::WriteAllAtomic(
        path, R"([{"enemyHP":5,"listWave":[{"listObj":[]}]},{"enemyHP":7,"listWave":[]}])");
    Open();
    ASSERT_EQ(world->listLevel.size(), 2u);
    // The empty wave is added while reading, before the level is ever shown, so code that indexes
    // the current wave finds one in every level read here.
    EXPECT_EQ(world->listLevel[1].listWave.size(), 1u);
    ASSERT_EQ(CountLogs(LogType::Warning), 1);
    // Messages count levels from 1, so index 1 is reported as level 2.
    EXPECT_NE(LastLog(LogType::Warning).message.find("Level 2 has no waves"), std::string::npos);
    Tap(world->btnLevel->gameObject());
    Retype(Panel().ebLevel, "2");
    Click(Panel().btnGo);
    EXPECT_EQ(world->txtLevel->text, "LEVEL 2");
    EXPECT_EQ(world->ebEnemyHP->text, "7");
}

TEST_F(WaveEditing, PrevAndNextStepWithoutWrappingAround) {
    OpenThreeWaves();
    Click(world->btnPrevWave);
    EXPECT_EQ(world->currentWave, 0) << "nothing before the first wave";
    Click(world->btnNextWave);
    Click(world->btnNextWave);
    EXPECT_EQ(world->txtWave->text, "WAVE 3");
    EXPECT_EQ(ShownCount(), 3);
    Click(world->btnNextWave);
    EXPECT_EQ(world->currentWave, 2) << "nothing after the last wave";
    Click(world->btnPrevWave);
    EXPECT_EQ(world->txtWave->text, "WAVE 2");
    EXPECT_EQ(ShownCount(), 2);
}

TEST_F(WaveEditing, DeletingTheThirdOfThreeWavesShowsTheSecond) {
    OpenThreeWaves();
    Click(world->btnNextWave);
    Click(world->btnNextWave);
    Click(world->btnDeleteWave);
    // Index 2 no longer exists after the deletion, so the shown index has to drop to 1.
    EXPECT_EQ(world->listLevel[0].listWave.size(), 2u);
    EXPECT_EQ(world->currentWave, 1);
    EXPECT_EQ(world->txtWave->text, "WAVE 2");
    EXPECT_EQ(ShownCount(), 2);
}

TEST_F(WaveEditing, DeletingTheOnlyWaveLeavesOneEmptyWave) {
    WriteLevels({LevelOf({{Unit(1, 1, 100, 0)}})});
    Open();
    Click(world->btnDeleteWave);
    // The count stays at 1 because the deleted wave is replaced by an empty one; a level never
    // drops to zero waves here.
    EXPECT_EQ(world->listLevel[0].listWave.size(), 1u);
    EXPECT_TRUE(WaveRecord(0, 0).listObj.empty());
    EXPECT_EQ(world->txtWave->text, "WAVE 1");
    EXPECT_EQ(ShownCount(), 0);
}

TEST_F(WaveEditing, AddingAWaveOnTheSecondOfThreeCollectsItAndShowsWaveFour) {
    OpenThreeWaves();
    Click(world->btnNextWave);
    AddUnit(4, -300, 120);
    // The shown wave is collected before the new one is appended. The new wave goes to the end,
    // index 3, and not directly behind wave 2.
    Click(world->btnAddWave);
    EXPECT_EQ(world->txtWave->text, "WAVE 4");
    EXPECT_EQ(world->currentWave, 3);
    EXPECT_EQ(ShownCount(), 0);
    ASSERT_EQ(WaveRecord(0, 1).listObj.size(), 3u) << "wave 2 was collected with its new unit";
    EXPECT_EQ(WaveRecord(0, 1).listObj[2], Unit(4, 0, -300, 120));
}

TEST_F(WaveEditing, CopyNextPasteTakesWidgetsPlacedBeforeTheCopyAndCopiesAreIndependent) {
    OpenThreeWaves();
    AddUnit(5, -200, -100);  // on screen only: not collected when copied
    Click(world->btnCopyWave);
    Click(world->btnNextWave);  // collects wave 1, with the new unit, into the copied record
    // The paste uses the copied wave's record as it stands now, not as it stood at the copy, so
    // unit 5 comes along.
    Click(world->btnPasteWave);
    const std::vector<WorldEditor::Object> wave1{Unit(1, 1, 100, 0), Unit(5, 0, -200, -100)};
    EXPECT_EQ(WaveRecord(0, 1).listObj, wave1);
    ASSERT_EQ(ShownCount(), 2);

    // A pasted widget moved and collected leaves wave 1 as it was.
    Drag(Shown()[0], {0, 0}, {0, 60});
    // Leaving wave 2 collects the moved widget, so y 60 lands in record 1. Record 0 would change
    // too if the paste had shared its entries.
    Click(world->btnPrevWave);
    EXPECT_EQ(WaveRecord(0, 0).listObj, wave1);
    EXPECT_EQ(WaveRecord(0, 1).listObj[0].y, 60);
}

TEST_F(WaveEditing, PastingAWaveOntoItselfKeepsItWithItsUncollectedWidgets) {
    OpenThreeWaves();
    Click(world->btnCopyWave);
    AddUnit(6, 150, -150);
    // Source and target are the same record here. It has to be collected before it is read, or the
    // paste would bring back the single unit in the record and lose unit 6.
    Click(world->btnPasteWave);
    EXPECT_EQ(WaveRecord(0, 0).listObj,
              (std::vector<WorldEditor::Object>{Unit(1, 1, 100, 0), Unit(6, 0, 150, -150)}));
    EXPECT_EQ(ShownCount(), 2);
}

TEST_F(WaveEditing, PasteWithNothingCopiedDoesNothing) {
    OpenThreeWaves();
    AddUnit(6, 150, -150);
    Click(world->btnPasteWave);
    // With nothing copied the command ends before collecting: the record keeps one unit while the
    // screen shows two.
    EXPECT_EQ(WaveRecord(0, 0).listObj.size(), 1u) << "not even collected";
    EXPECT_EQ(ShownCount(), 2);
}

TEST_F(WaveEditing, ACopiedWaveStaysTheSameWaveWhenWavesComeAndGo) {
    OpenThreeWaves();
    Click(world->btnNextWave);
    Click(world->btnNextWave);
    Click(world->btnCopyWave);  // wave 3, three units
    Click(world->btnPrevWave);
    Click(world->btnPrevWave);
    Click(world->btnDeleteWave);  // wave 3 moves to index 1
    // Two waves remain after the deletion, so eight additions make ten and show index 9. The
    // copied wave now sits at index 1, so neither its old index 2 nor an address taken at the copy
    // would still find it.
    for (int i = 0; i < 8; ++i)
        Click(world->btnAddWave);  // the wave list grows and moves in memory
    Click(world->btnPasteWave);
    EXPECT_EQ(WaveRecord(0, 9).listObj, WaveRecord(0, 1).listObj);
    EXPECT_EQ(ShownCount(), 3);

    // Deleted after the copy: pasting gives the entries it had when it was deleted.
    Click(world->btnCopyWave);
    Click(world->btnDeleteWave);
    Click(world->btnPasteWave);
    // Deleting index 9 of ten leaves nine waves and shows the last, index 8, which receives the
    // paste.
    EXPECT_EQ(world->currentWave, 8);
    EXPECT_EQ(ShownCount(), 3);
}

TEST_F(WaveEditing, TwoLevelsKeepTheirOwnEnemyHealthWhenSaved) {
    WriteLevels({LevelOf({{}}, 10000), LevelOf({{}}, 25000)});
    Open();
    Click(world->btnLevel);
    Retype(Panel().ebLevel, "2");
    Click(Panel().btnGo);
    Click(Panel().btnBack);
    EXPECT_EQ(world->ebEnemyHP->text, "25000");
    Retype(world->ebEnemyHP, "30000");
    Click(world->btnSave);
    // Comparing the whole file also proves that level 1 kept its 10000 while level 2 was edited.
    EXPECT_EQ(FileText(), LevelFile::GetJson({LevelOf({{}}, 10000), LevelOf({{}}, 30000)}));
    EXPECT_EQ(logs.back().message, path + " was created");
}

TEST_F(WaveEditing, AnEnemyHealthEditIsStoredOnlyBySaving) {
    WriteLevels({LevelOf({{}, {}}, 8000)});
    Open();
    Retype(world->ebEnemyHP, "9000");
    Click(world->btnNextWave);
    // Stepping collects the units of the wave but leaves the health field alone, so the record
    // keeps 8000 until a save.
    EXPECT_EQ(world->listLevel[0].enemyHP, 8000);
    EXPECT_EQ(world->ebEnemyHP->text, "9000") << "showing another wave keeps the field";
}

TEST_F(WaveEditing, AnEnemyHealthThatIsNotAWholeNumberStopsTheSaveBeforeTheFile) {
    WriteLevels({LevelOf({{}})});
    const std::string before = FileText();
    Open();
    // A fraction, a word, and a run of digits beyond 2147483647, the largest 32-bit signed
    // integer.
    for (const char* text : {"12.5", "lots", "99999999999"}) {
        SCOPED_TRACE(text);
        // Clearing the log for each text lets the count of exactly one error below belong to this
        // save.
        logs.clear();
        Retype(world->ebEnemyHP, text);
        Click(world->btnSave);
        EXPECT_EQ(FileText(), before);
        ASSERT_EQ(CountLogs(LogType::Error), 1);
        EXPECT_NE(logs.back().message.find(std::string("\"") + text + "\" of level 1"),
                  std::string::npos)
            << logs.back().message;
        EXPECT_EQ(logs.back().detail, "Level editor: saving did not take place");
    }
}

TEST_F(WaveEditing, ATimeThatIsNotANumberStopsTheCommandAndNamesTheEntry) {
    OpenThreeWaves();
    Click(world->btnNextWave);  // wave 2: two units
    const std::string before = FileText();
    // The decimal comma makes this text invalid. It belongs to the second entry, the unit at x
    // 210, y 20, which the message has to name.
    Retype(Shown()[1]->ebTimeIdle, "1,5");

    struct Command {
        const char* name;
        // A pointer to member, so the table can name a button once and the loop can press it on
        // the fixture's world.
        Kolvar::EasyButton* WorldEditor::WorldEditor::*button;
        const char* detail;
    };
    const Command commands[] = {
        {"next", &WorldEditor::WorldEditor::btnNextWave, "the next wave"},
        {"prev", &WorldEditor::WorldEditor::btnPrevWave, "the previous wave"},
        {"add", &WorldEditor::WorldEditor::btnAddWave, "adding a wave"},
        {"save", &WorldEditor::WorldEditor::btnSave, "saving"},
    };
    Click(world->btnCopyWave);
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        logs.clear();
        Click(world->*c.button);
        // The failed command must leave the editor where it was: still on wave 2, with no wave
        // added.
        EXPECT_EQ(world->currentWave, 1);
        EXPECT_EQ(world->listLevel[0].listWave.size(), 3u);
        ASSERT_EQ(CountLogs(LogType::Error), 1);
        EXPECT_EQ(logs.back().message,
                  "The idle time \"1,5\" of wave 2, entry 2 is not a number (level 1, the unit "
                  "at x 210, y 20)");
        EXPECT_EQ(logs.back().detail,
                  std::string("Level editor: ") + c.detail + " did not take place");
    }
    EXPECT_EQ(FileText(), before);
    // The entries before the bad one are in the record; the widgets stay, and a mended text
    // restores the whole wave at the next collection.
    EXPECT_EQ(WaveRecord(0, 1).listObj, std::vector<WorldEditor::Object>{Unit(2, 2, 200, 10)});
    // The widgets were not rebuilt from the shortened record, so correcting the text is enough for
    // the save to collect both entries again.
    Retype(Shown()[1]->ebTimeIdle, "1.5");
    Click(world->btnSave);
    EXPECT_EQ(WaveRecord(0, 1).listObj, (std::vector<WorldEditor::Object>{
                                            Unit(2, 2, 200, 10), Unit(2, 3, 210, 20, true, 1.5f)}));
    EXPECT_NE(FileText(), before);
}

TEST_F(WaveEditing, TheAddPanelTogglesFromBothItsButtons) {
    Open();
    EXPECT_FALSE(world->nAdd->activeSelf());
    Click(world->btnAdd);
    EXPECT_TRUE(world->nAdd->activeSelf());
    Click(world->btnBack);
    EXPECT_FALSE(world->nAdd->activeSelf());
}

}  // namespace
