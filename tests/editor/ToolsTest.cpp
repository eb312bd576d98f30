// The tools around the editor's commands, as a designer uses them: taps, drags and keys on the
// screen. Selection and the inspector, the entry list, placing cards, undo and redo, the
// unsaved marker and the questions, the shortcuts, the wave timeline, the checks.

#include <gtest/gtest.h>

#include "app/HomeScreen.h"
#include "battle/LogicGame.h"
#include "battle/Unit.h"
#include "campaign/CampaignFlow.h"
#include "editor/ChecksPanel.h"
#include "editor/EditorFixture.h"
#include "editor/EditorInspector.h"
#include "editor/EditorSelection.h"
#include "editor/EditorSession.h"
#include "editor/EntryList.h"
#include "editor/ObjectSlot.h"
#include "editor/WaveTimeline.h"
#include "platform/engine/Input.h"
#include "services/popups/ManagerToast.h"

using KolvarTest::LevelOf;
using KolvarTest::Unit;
using Platform::Vec2;
using Platform::Vec3;
using WorldEditor::LevelFile;
using WorldEditor::ObjectPrefab;

namespace {

// Each test writes a small level file, opens the editor on it, feeds it pointer and key input, and
// compares the cards, the level records and the texts on screen with what is expected. The tools
// are looked up by scene path at each call instead of being held, so a test gets the ones in the
// scene that is open now. Input handed straight to the backend is followed by a Step, which lets
// the engine act on it before anything is read. The last two tests work on the home screen, the
// first of them coming from an open editor and going on into a battle.
class Tools : public KolvarTest::EditorFixture {
  protected:
    // Level 1: wave 1 with three cards (times 4, 1, 2.5), wave 2 with one; level 2 one card.
    void OpenLevels() {
        WriteLevels(
            {LevelOf({{Unit(1, 4, -300, 0), Unit(2, 1, 0, 0, false), Unit(3, 2.5f, 300, 100)},
                      {Unit(4, 6, 100, -100)}}),
             LevelOf({{Unit(5, 0, 0, 0)}})});
        Open();
    }
    // The path must name an object that exists and carries a T: the result is a reference, so
    // there is no way to hand back nothing, and the expectation is there to print the path that
    // missed.
    template <class T>
    T& Find(const char* path) {
        Platform::GameObject* o = scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<T>();
    }
    // Selection, session and checks are components of the same EditorTools object; the inspector,
    // the entry list and the timeline each sit on an object of their own.
    WorldEditor::EditorSelection& Selection() {
        return Find<WorldEditor::EditorSelection>("Canvas/EditorTools");
    }
    WorldEditor::EditorSession& Session() {
        return Find<WorldEditor::EditorSession>("Canvas/EditorTools");
    }
    WorldEditor::EditorInspector& Inspector() {
        return Find<WorldEditor::EditorInspector>("Canvas/InspectorBar");
    }
    WorldEditor::EntryList& List() {
        return Find<WorldEditor::EntryList>("Canvas/BottomBand/EntryList");
    }
    WorldEditor::WaveTimeline& Timeline() {
        return Find<WorldEditor::WaveTimeline>("Canvas/BottomBand/Timeline");
    }
    WorldEditor::ChecksPanel& Checks() {
        return Find<WorldEditor::ChecksPanel>("Canvas/EditorTools");
    }
    // Taps a card's picture.
    void Press(const ObjectPrefab* w) { Tap(w->image->gameObject()); }
    // Presses all the keys and steps once at the end, so they arrive together and take effect in
    // the order given. Modifiers are or-ed into the key, as in 'z' | kModCtrl.
    void Keys(std::initializer_list<int> keys) {
        for (int k : keys)
            backend.input().PressKey(k);
        Step();
    }
    // The list can hold rows that are switched off; they are left out here, so an index counts the
    // rows a designer sees, from the top of the list's own order.
    std::vector<Kolvar::EasyButton*> ShownRows() {
        std::vector<Kolvar::EasyButton*> rows;
        for (auto* r : List().rows)
            if (r->gameObject()->activeSelf()) rows.push_back(r);
        return rows;
    }
    // The text of the newest toast. With no toast manager or no toast it is empty, so a comparison
    // with an expected message fails without touching a null pointer.
    std::string Toast() {
        auto* t = Kolvar::ManagerToast::Instance;
        return t && !t->listToast.empty() ? t->listToast.back().mess : "";
    }
    // The place relative to the card's parent, in the units of the level file: a card written at
    // -300, 0 reads as -300, 0 here.
    Vec3 At(const ObjectPrefab* w) const { return w->gameObject()->LocalPosition(); }
};

TEST_F(Tools, ACardTappedIsSelectedRaisedAndShownInTheInspectorWhichEditsIt) {
    OpenLevels();
    ObjectPrefab* first = Shown()[0];
    Press(first);
    EXPECT_EQ(Selection().Selected(), first);
    EXPECT_TRUE(first->nSelected->activeSelf());
    const Platform::GameObject* widgets = first->gameObject()->parent();
    EXPECT_EQ(first->gameObject()->GetSiblingIndex(), widgets->ChildCount() - 1) << "raised";
    EXPECT_EQ(Inspector().txtKind->text, "Footman  (id 1)");
    EXPECT_EQ(Inspector().btnSide->txt->text, "Enemy");
    EXPECT_EQ(Inspector().ebTimeAppear->text, "4");
    EXPECT_EQ(Inspector().ebX->text, "-300");
    Retype(Inspector().ebX, "-250");
    Retype(Inspector().ebY, "40");
    Retype(Inspector().ebTimeAppear, "3.5");
    Click(Inspector().btnSide);
    // The edits above all land in one record: x from -300 to -250, y from 0 to 40, the time from 4
    // to 3.5, and the side from enemy to ally, which is what the final false stands for.
    EXPECT_EQ(world->State()->levels[0].listWave[0].listObj[0], Unit(1, 3.5f, -250, 40, false));
    Retype(Inspector().ebY, "5000");  // kept on the field
    EXPECT_LE(At(first).y, world->fieldBounds->top);
    // Another card: the first one's frame goes.
    Press(Shown()[2]);
    EXPECT_FALSE(first->nSelected->activeSelf());
}

TEST_F(Tools, TheEntryListIsSortedByTimeAndATappedRowSelectsItsCard) {
    OpenLevels();
    Step();
    std::vector<Kolvar::EasyButton*> rows = ShownRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->txt->text, "1 s   Archer   Ally");
    EXPECT_EQ(rows[1]->txt->text, "2.5 s   Shieldbearer   Enemy");
    EXPECT_EQ(rows[2]->txt->text, "4 s   Footman   Enemy");
    Click(rows[1]);
    // Sorting touches the rows only. The row in the middle is the card at 2.5 s, which is third in
    // the file, so it is still the third of the shown cards.
    EXPECT_EQ(Selection().Selected(), Shown()[2]);
}

TEST_F(Tools, AUnitFromThePaletteTakesAFreeSpotOrGoesWhereItIsDraggedTo) {
    WriteLevels({LevelOf({{Unit(1, 0, 0, 0)}})});
    Open();
    Click(world->btnAdd);
    Step();
    Click(world->objSlot.back()->button);  // the middle is taken
    ASSERT_EQ(Shown().size(), 2u);
    const Vec3 spot = At(Shown()[1]);
    // The first card is at 0, 0, and two cards are clear of each other once they are a full card
    // apart on either axis, so one of the two distances is enough.
    EXPECT_TRUE(std::abs(spot.x) >= WorldEditor::kCardWidth ||
                std::abs(spot.y) >= WorldEditor::kCardHeight)
        << "not on the card in the middle: " << spot.x << ", " << spot.y;
    // Dragged from the palette (still open) straight onto the field.
    WorldEditor::ObjectSlot* slot = world->objSlot.back();
    const Vec2 from = Screen(slot->gameObject()->Position());
    backend.input().PointerDown(from);
    Step();
    // The pointer travels in four even parts with a step after each, so the editor sees it on the
    // way; at i = 4 it is exactly on 1560, 740, where it is let go.
    for (int i = 1; i <= 4; ++i) {
        backend.input().PointerMove(
            {from.x + (1560 - from.x) * i / 4, from.y + (740 - from.y) * i / 4});
        Step();
    }
    backend.input().PointerUp({1560, 740});
    Step();
    Click(world->btnBack);
    ASSERT_EQ(Shown().size(), 3u);
    // The middle of the screen is 960, 540 and the middle of the field is 0, 0, so a drop at 1560,
    // 740 gives 600, 200.
    EXPECT_EQ(At(Shown()[2]).x, 600);
    EXPECT_EQ(At(Shown()[2]).y, 200);
    EXPECT_EQ(Shown()[2]->id, slot->id);
    // The drop is recorded as an addition, with no separate move on top of it, so one undo is
    // named for the whole gesture.
    EXPECT_EQ(world->history.UndoName(), "adding a unit");
}

TEST_F(Tools, ADragStaysOnTheFieldAndWithTheGridLandsOnAGridPoint) {
    WriteLevels({LevelOf({{Unit(1, 0, 0, 0)}})});
    Open();
    Drag(Shown()[0], {0, 0}, {0, 700});  // towards the top bar
    EXPECT_EQ(At(Shown()[0]).y, world->fieldBounds->top) << "kept under the bars";
    Click(Session().btnGrid);
    EXPECT_TRUE(Session().nGrid->activeSelf());
    // The target is off the grid on both axes: -333 lies between -360 and -320, and -117 between
    // -120 and -80.
    Drag(Shown()[0], {0, 0}, {-333, -117});
    // For a negative multiple of 40 fmod gives -0, which compares equal to 0, so the check holds
    // left of the middle and below it too.
    EXPECT_EQ(std::fmod(At(Shown()[0]).x, 40.0f), 0);
    EXPECT_EQ(std::fmod(At(Shown()[0]).y, 40.0f), 0);
    EXPECT_NE(scene().Find("Canvas/Field/Extras/TapBand"), nullptr);
}

TEST_F(Tools, UndoAndRedoByKeysAndButtonsAndADestructiveCommandOffersUndo) {
    OpenLevels();
    Click(world->btnNextWave);
    Click(world->btnDeleteWave);
    EXPECT_EQ(Toast(), "Wave 2 deleted - Undo (Ctrl+Z)");
    Keys({'z' | Platform::kModCtrl});
    EXPECT_EQ(world->listLevel[0].listWave.size(), 2u);
    // After the deletion wave 1 was the only one left to show, so this title proves that undo also
    // goes back to the wave it restores.
    EXPECT_EQ(world->txtWave->text, "WAVE 2");
    Keys({'z' | Platform::kModCtrl | Platform::kModShift});
    EXPECT_EQ(world->listLevel[0].listWave.size(), 1u);
    // Buttons and keys work on the same history: the button brings the wave back and Ctrl+Y takes
    // it away again, and the pair of buttons below does the same.
    Click(Session().btnUndo);
    Keys({'y' | Platform::kModCtrl});
    EXPECT_EQ(world->listLevel[0].listWave.size(), 1u);
    Click(Session().btnUndo);
    Click(Session().btnRedo);
    EXPECT_EQ(world->listLevel[0].listWave.size(), 1u);
}

TEST_F(Tools, TheUnsavedMarkerFollowsTheFileAndSaveSaysSoInAToast) {
    OpenLevels();
    EXPECT_FALSE(Session().txtUnsaved->gameObject()->activeSelf());
    EXPECT_EQ(Session().txtFile->text, "levels.json");
    Click(Shown()[0]->btnSwap);
    EXPECT_TRUE(Session().txtUnsaved->gameObject()->activeSelf());
    Keys({'s' | Platform::kModCtrl});
    EXPECT_FALSE(Session().txtUnsaved->gameObject()->activeSelf());
    EXPECT_EQ(Toast(), "Saved levels.json");
    // This cannot be read as a time, yet the typed text alone is enough to raise the marker.
    Retype(Shown()[0]->ebTimeAppear, "oops");  // not saved yet either
    EXPECT_TRUE(Session().txtUnsaved->gameObject()->activeSelf());
}

TEST_F(Tools, ClosingTheWindowWithUnsavedEditsAsksSaveDiscardOrCancel) {
    OpenLevels();
    EXPECT_TRUE(engine.AskQuit()) << "nothing to lose";
    Click(Shown()[0]->btnX);
    // AskQuit answers at once: true when the application may end, false when the question is put
    // up instead. In the second case the quit comes later, through QuitRequested, if the answer
    // allows it.
    EXPECT_FALSE(engine.AskQuit());
    ASSERT_NE(OpenDialog(), nullptr);
    AnswerDialog(Answer::Close);  // cancel
    EXPECT_FALSE(engine.QuitRequested());
    // Cancelling leaves the edit unsaved, so the next attempt to close has to ask again.
    EXPECT_FALSE(engine.AskQuit());
    AnswerDialog(Answer::Second);  // discard
    EXPECT_TRUE(engine.QuitRequested());
    // The file still has all three cards in wave 1: the one removed above was gone in the editor
    // only, and discarding writes nothing.
    EXPECT_EQ(FileText(),
              LevelFile::GetJson(
                  {LevelOf({{Unit(1, 4, -300, 0), Unit(2, 1, 0, 0, false), Unit(3, 2.5f, 300, 100)},
                            {Unit(4, 6, 100, -100)}}),
                   LevelOf({{Unit(5, 0, 0, 0)}})}));
}

TEST_F(Tools, SaveInTheQuestionSavesAndThenQuits) {
    OpenLevels();
    Click(Shown()[0]->btnX);
    EXPECT_FALSE(engine.AskQuit());
    AnswerDialog(Answer::First);
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(world->history.Unsaved(), false);
    // Read back from the disk: wave 1 had three cards and one was removed, so two show that the
    // answer wrote the file as well as ending the application.
    EXPECT_EQ(LevelFile::Load(path)->at(0).listWave[0].listObj.size(), 2u);
}

TEST_F(Tools, ShortcutsActOnTheSelectionAndTheWaves) {
    using namespace Platform;
    OpenLevels();
    Press(Shown()[0]);
    // An arrow moves the card by 1 and by 10 with Shift, so -300, 0 becomes -299, 10.
    Keys({kKeyRight, kKeyUp | kModShift});
    EXPECT_EQ(At(Shown()[0]), (Vec3{-299, 10, 0}));
    Keys({'d' | kModCtrl});
    ASSERT_EQ(Shown().size(), 4u);
    EXPECT_EQ(Selection().Selected(), Shown()[3]) << "the copy is selected";
    EXPECT_EQ(Shown()[3]->ebTimeAppear->text, "4");
    // The selection has passed to the copy, so Delete takes that one away and the three cards from
    // the file remain.
    Keys({kKeyDelete});
    EXPECT_EQ(Shown().size(), 3u);
    // The copy comes before the page turn in the same step, so it takes wave 1. Pasting replaces
    // what wave 2 held: its single card gives way to three, where adding to it would make four.
    Keys({'c' | kModCtrl, kKeyPageDown});
    EXPECT_EQ(world->txtWave->text, "WAVE 2");
    Keys({'v' | kModCtrl});
    EXPECT_EQ(Shown().size(), 3u) << "wave 1 pasted";
    Keys({kKeyPageUp});
    EXPECT_EQ(world->txtWave->text, "WAVE 1");
    Keys({kKeyF1});
    EXPECT_TRUE(Session().nHelp->activeSelf());
    Keys({kKeyEscape});
    EXPECT_FALSE(Session().nHelp->activeSelf());
    Keys({'/' | kModShift});  // "?"
    EXPECT_TRUE(Session().nHelp->activeSelf());
    Keys({kKeyEscape});
    // With a field in use its keys are its own: Delete edits the text, not the cards.
    Tap(Shown()[0]->ebTimeAppear->gameObject());
    Keys({kKeyEnd, kKeyBackspace, kKeyDelete});
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_EQ(Shown()[0]->ebTimeAppear->text, "");
    Keys({kKeyReturn});
    // Gives Delete a card to act on while the dialog is open.
    Click(ShownRows()[0]);  // a card selected through the list
    ASSERT_NE(Selection().Selected(), nullptr);
    Keys({kKeyF5});
    EXPECT_NE(OpenDialog(), nullptr) << "unsaved edits: the test asks";
    Keys({kKeyDelete, 'z' | kModCtrl});
    EXPECT_EQ(Shown().size(), 3u) << "keys wait while the dialog is open";
    Keys({kKeyEscape});
    EXPECT_EQ(OpenDialog(), nullptr) << "Escape is the dialog's Cancel";
}

TEST_F(Tools, TheTimelineShowsEachCardAtItsTimeOnItsSidesRowAndADragSetsTheTime) {
    OpenLevels();
    Step();
    WorldEditor::WaveTimeline& strip = Timeline();
    // The strip covers 30 s although the wave's last card comes at 4 s, which leaves room to drag
    // a marker to 12 s.
    EXPECT_EQ(strip.Span(), 30);
    WorldEditor::TimelineMarker* archer = strip.MarkerOf(Shown()[1]);
    ASSERT_NE(archer, nullptr);
    EXPECT_EQ(archer->gameObject()->LocalPosition().x, strip.XOf(1));
    EXPECT_EQ(archer->gameObject()->LocalPosition().y, strip.allyY);
    EXPECT_EQ(strip.MarkerOf(Shown()[0])->gameObject()->LocalPosition().y, strip.enemyY);
    // Dragged to the strip's 12 s.
    const Vec2 from = Screen(archer->gameObject()->Position());
    // XOf is relative to the strip, so the strip's own place and the 960 of the screen's middle
    // are added to get a pointer position.
    const float to = 960 + strip.gameObject()->Position().x + strip.XOf(12);
    backend.input().PointerDown(from);
    Step();
    for (int i = 1; i <= 4; ++i) {
        backend.input().PointerMove({from.x + (to - from.x) * i / 4, from.y});
        Step();
    }
    backend.input().PointerUp({to, from.y});
    Step();
    EXPECT_EQ(Shown()[1]->ebTimeAppear->text, "12");
    EXPECT_EQ(world->history.UndoName(), "editing a time");
    // Dragging a marker selects its card as well, without a tap on the card itself.
    EXPECT_EQ(Selection().Selected(), Shown()[1]);
}

TEST_F(Tools, TheChecksCountFindingsJumpToTheirCardAndABadTextIsMarked) {
    WriteLevels({LevelOf({{Unit(1, 0, -300, 0)}, {Unit(1, 0, 0, 0), Unit(2, -5, 400, 0)}})});
    Open();
    Step();
    EXPECT_EQ(Checks().btnChecks->txt->text, "CHECKS (1)");
    Click(Checks().btnChecks);
    ASSERT_TRUE(Checks().nPanel->activeSelf());
    Kolvar::EasyButton* row = nullptr;
    // Keeps the last row that is showing; with a count of 1 that is the one finding.
    for (auto* r : Checks().rows)
        if (r->gameObject()->activeSelf()) row = r;
    ASSERT_NE(row, nullptr);
    // Numbered as the entry list shows the wave: -5 s comes first.
    EXPECT_EQ(row->txt->text, "level 1, wave 2, entry 1: negative timeAppear -5");
    Click(row);
    EXPECT_EQ(world->txtWave->text, "WAVE 2");
    // The message calls this entry 1 by its time, but the card is second in the file, so the jump
    // has to reach the card itself and not use the printed number as an index.
    EXPECT_EQ(Selection().Selected(), Shown()[1]);
    Retype(Shown()[1]->ebTimeAppear, "5");
    EXPECT_EQ(Checks().btnChecks->txt->text, "CHECKS (0)");
    // The whole text has to be a number: a valid start such as the 5 here does not keep the field
    // from being marked.
    Retype(Shown()[1]->ebTimeAppear, "5s");
    EXPECT_EQ(Shown()[1]->ebTimeAppear->background, Checks().badField);
    Retype(world->ebEnemyHP, "lots");
    EXPECT_EQ(world->ebEnemyHP->background, Checks().badField);
}

TEST_F(Tools, PlayEditedLevelsOnTheHomeScreenPlaysTheEditorsFileFromLevelOne) {
    // The two levels hold different kinds, 2 and 3, so the id checked at the end tells which level
    // the battle loaded.
    WriteLevels({LevelOf({{Unit(2, 0.1f, 400, 0)}}), LevelOf({{Unit(3, 0.1f, 400, 0)}})});
    Open();  // the editor knows its file from now on
    Kolvar::RegisterHomeScreen(engine);
    engine.LoadSceneNow(Kolvar::Campaign::HOME_SCENE);
    Step();
    std::vector<Kolvar::EasyButton*> buttons;
    for (int i = 0; i < scene().RootCount(); ++i)
        scene().GetRoot(i)->GetComponentsInChildren(buttons, false);
    Kolvar::EasyButton* play = nullptr;
    for (auto* b : buttons)
        if (b->gameObject()->name == "BtnPlayEdited") play = b;
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->txt->text, "Play edited levels");
    Click(play);
    ASSERT_EQ(scene().name(), Kolvar::ManagerScene::BATTLE_SCENE);
    EXPECT_EQ(Kolvar::ManagerScene::EditorLoadPath, path);
    Kolvar::LogicGame* game = Kolvar::FindBattle(scene());
    ASSERT_NE(game, nullptr);
    // The unit is due at 0.1 s, so the battle has to run for a while before it joins the core in
    // the list.
    Step(20);
    ASSERT_EQ(game->listEnemy.size(), 2u) << "the enemy core and the edited level's unit";
    EXPECT_EQ(game->listEnemy[1]->id, 2);
}

// A browser page cannot end itself: its home screen leaves Quit out, and the buttons above it
// stay where they were.
TEST_F(Tools, TheHomeScreenShowsQuitOnlyWhereTheApplicationCanEndItself) {
    Kolvar::RegisterHomeScreen(engine);
    Platform::Vec3 playAt[2];
    for (bool allowed : {true, false}) {
        engine.SetQuitAllowed(allowed);
        // The scene is loaded again after each change of the setting, so every check is made on a
        // screen built under it.
        engine.LoadSceneNow(Kolvar::Campaign::HOME_SCENE);
        Step();
        EXPECT_EQ(scene().Find("Canvas/Buttons/BtnQuit") != nullptr, allowed) << allowed;
        Platform::GameObject* play = scene().Find("Canvas/Buttons/BtnPlay");
        ASSERT_NE(play, nullptr);
        // The bool serves as the index: 1 holds the place with Quit allowed, 0 the place without
        // it.
        playAt[allowed] = play->Position();
    }
    EXPECT_EQ(playAt[0].y, playAt[1].y);
}

}  // namespace
