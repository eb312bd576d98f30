// The level list panel through its buttons: showing it, adding a level after the one on
// screen, deleting levels and jumping to a level by number.

#include <gtest/gtest.h>

#include "editor/EditorFixture.h"

using KolvarTest::LevelOf;
using KolvarTest::Unit;
using WorldEditor::Level;

namespace {

// Since the healths differ, the list of healths alone tells which levels are left and in what
// order; the unit's id tells which level is on screen.
class LevelPanel : public KolvarTest::EditorFixture {
  protected:
    // Levels told apart by their enemy health (1000 * the level number) and one unit of id n.
    void OpenLevels(int n) {
        std::vector<Level> levels;
        for (int i = 1; i <= n; ++i)
            levels.push_back(LevelOf({{Unit(i, 0, 10.0f * i, 0)}}, 1000 * i));
        WriteLevels(levels);
        Open();
        Click(world->btnLevel);
    }
    // Needs the panel to be open already and leaves it open, unlike GoToLevel of the fixture,
    // which opens and closes it around the jump.
    void GoTo(const std::string& number) {
        Retype(Panel().ebLevel, number);
        Click(Panel().btnGo);
    }
    // Reads the records, not the health field on screen, so a health that has been typed but not
    // yet saved does not show up here.
    std::vector<int> Healths() const {
        std::vector<int> hp;
        for (const Level& l : world->listLevel)
            hp.push_back(l.enemyHP);
        return hp;
    }
};

TEST_F(LevelPanel, TheLevelButtonAndBackToggleThePanelAndItCountsTheLevels) {
    OpenLevels(3);
    EXPECT_TRUE(Panel().gameObject()->activeSelf());
    EXPECT_EQ(Panel().txtLevel->text, "LEVEL (MAX 3)");
    Click(Panel().btnBack);
    EXPECT_FALSE(Panel().gameObject()->activeSelf());
    Click(world->btnLevel);
    EXPECT_TRUE(Panel().gameObject()->activeSelf());
}

// The new level goes to index 2, between the healths 2000 and 3000, with the default health of
// 10000. The number field then holds the new count, 6, and not the number of the level shown.
TEST_F(LevelPanel, AddingOnLevelTwoOfFiveInsertsLevelThreeAndShowsIt) {
    OpenLevels(5);
    GoTo("2");
    AddUnit(7, 50, 50);  // collected into level 2 by the add
    Click(Panel().btnAdd);
    EXPECT_EQ(world->txtLevel->text, "LEVEL 3");
    EXPECT_EQ(world->currentLevel, 2);
    EXPECT_EQ(Panel().ebLevel->text, "6");
    EXPECT_EQ(Panel().txtLevel->text, "LEVEL (MAX 6)");
    EXPECT_EQ(Healths(), (std::vector<int>{1000, 2000, 10000, 3000, 4000, 5000}));
    EXPECT_EQ(world->listLevel[2], Level{});
    EXPECT_EQ(world->listLevel[1].listWave[0].listObj.size(), 2u);
    EXPECT_TRUE(Shown().empty());
}

// The two widgets are the level's own unit and the added one, which would be gone if the refused
// delete had reloaded the wave.
TEST_F(LevelPanel, TheOnlyLevelCannotBeDeleted) {
    OpenLevels(1);
    AddUnit(2, 50, 50);
    Click(Panel().btnDelete);
    EXPECT_EQ(world->listLevel.size(), 1u);
    EXPECT_EQ(Shown().size(), 2u) << "nothing changed, not even the wave on screen";
}

// Index 2 no longer exists after the delete, so the screen moves back to index 1, whose unit has
// id 2.
TEST_F(LevelPanel, DeletingTheLastOfThreeShowsTheNewLastLevel) {
    OpenLevels(3);
    GoTo("3");
    Click(Panel().btnDelete);
    EXPECT_EQ(Healths(), (std::vector<int>{1000, 2000}));
    EXPECT_EQ(world->txtLevel->text, "LEVEL 2");
    EXPECT_EQ(Panel().txtLevel->text, "LEVEL (MAX 2)");
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->id, 2);
}

// The index on screen stays 0 while the records move up by one. Collecting the screen after the
// delete would put units 1 and 8 into the former second level, so the single widget with id 2
// shows that this does not happen.
TEST_F(LevelPanel, DeletingTheFirstOfThreeShowsTheFormerSecondWithItsOwnEntries) {
    OpenLevels(3);
    AddUnit(8, 50, 50);  // discarded with its level
    Click(Panel().btnDelete);
    EXPECT_EQ(Healths(), (std::vector<int>{2000, 3000}));
    EXPECT_EQ(world->txtLevel->text, "LEVEL 1");
    EXPECT_EQ(world->ebEnemyHP->text, "2000");
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->id, 2);
}

TEST_F(LevelPanel, GoIgnoresNumbersOutsideTheListAndWords) {
    OpenLevels(3);
    GoTo("2");
    AddUnit(5, 50, 50);
    // 0 and 4 are the nearest numbers outside 1 to 3, and "2.0" is refused although level 2
    // exists, because the text must be a whole number.
    for (const char* text : {"0", "4", "-1", "two", "", "2.0"}) {
        SCOPED_TRACE(text);
        GoTo(text);
        EXPECT_EQ(world->currentLevel, 1);
        EXPECT_EQ(Shown().size(), 2u) << "not even collected";
        // The screen holds two units and the record still one: a refused jump neither reloads the
        // wave nor collects it.
        EXPECT_EQ(world->listLevel[1].listWave[0].listObj.size(), 1u);
    }
    // Spaces around the number and a leading plus are accepted.
    GoTo(" +3 ");
    EXPECT_EQ(world->txtLevel->text, "LEVEL 3");
    EXPECT_EQ(world->listLevel[1].listWave[0].listObj.size(), 2u) << "collected before leaving";
    EXPECT_TRUE(Panel().gameObject()->activeSelf()) << "the panel stays open";
}

// The unit is added on the second wave, so it must be found in listWave[1] even though the jump
// has put wave 0 on screen.
TEST_F(LevelPanel, GoToTheLevelOnScreenCollectsItAndShowsItsFirstWave) {
    WriteLevels({LevelOf({{}, {}})});
    Open();
    Click(world->btnNextWave);
    AddUnit(3, 40, 40);
    Click(world->btnLevel);
    GoTo("1");
    EXPECT_EQ(world->currentWave, 0);
    EXPECT_EQ(world->listLevel[0].listWave[1].listObj.size(), 1u);
}

TEST_F(LevelPanel, CloneInsertsACopyOfTheLevelAsShownAfterItAndShowsIt) {
    OpenLevels(3);
    GoTo("2");
    Drag(Shown()[0], {0, 0}, {100, -40});  // an edit not yet collected
    Retype(world->ebEnemyHP, "2500");
    Click(Panel().btnClone);
    ASSERT_EQ(world->listLevel.size(), 4u);
    EXPECT_EQ(Healths(), (std::vector<int>{1000, 2000, 2500, 3000}))
        << "the copy takes the field; the original keeps its record until a save";
    EXPECT_EQ(world->listLevel[2].listWave, world->listLevel[1].listWave);
    // Level 2's unit starts at (20, 0), and the drag by (100, -40) takes it to (120, -40).
    EXPECT_EQ(world->listLevel[2].listWave[0].listObj[0], Unit(2, 0, 120, -40));
    EXPECT_EQ(world->currentLevel, 2);
    EXPECT_EQ(world->txtLevel->text, "LEVEL 3");
    EXPECT_EQ(Panel().txtLevel->text, "LEVEL (MAX 4)");
    EXPECT_EQ(Panel().ebLevel->text, "3");
    // Swapping the copy's unit and saving must leave the original's unit an enemy, which fails if
    // the two levels share entries.
    Shown()[0]->OnClickSwap();  // the copy is a level of its own
    Click(world->btnSave);
    EXPECT_TRUE(world->listLevel[1].listWave[0].listObj[0].isEnemy);
    EXPECT_FALSE(world->listLevel[2].listWave[0].listObj[0].isEnemy);
}

TEST_F(LevelPanel, ACopiedWaveFollowsItsLevelWhenLevelsAreAddedAndDeleted) {
    OpenLevels(3);
    GoTo("2");
    Click(world->btnCopyWave);  // level 2's wave: unit 2
    GoTo("1");
    // The healths are now 1000, 10000, 2000, 3000. The copy has to follow its level from index 1
    // to index 2, or the paste would take the empty new level.
    Click(Panel().btnAdd);  // a new level 2; the copied wave's level is now 3
    GoTo("4");
    Click(Panel().btnDelete);  // a level after the copied one
    GoTo("1");
    Click(world->btnPasteWave);
    // A single widget means that the paste replaced unit 1 of this wave and did not add to it.
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->id, 2);

    // The copied wave's level deleted: the paste gives the entries it had then.
    GoTo("3");
    Click(Panel().btnDelete);
    // This is the level added above, which has no entries, so unit 2 can come only from the paste.
    GoTo("2");
    Click(world->btnPasteWave);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->id, 2);
}

}  // namespace
