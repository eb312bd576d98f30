// The palette and the placed widgets: the palette of the roster, adding from it, the side by the
// picture's horizontal scale, dragging from the grab point, deleting and reusing widgets, the
// time fields and entries the palette has no picture for.

#include <gtest/gtest.h>

#include "data/Constants.h"
#include "data/UnitData.h"
#include "editor/EditorFixture.h"
#include "editor/ObjectData.h"
#include "editor/ObjectSlot.h"

using KolvarTest::LevelOf;
using KolvarTest::Unit;
using Platform::Vec3;
using WorldEditor::ObjectData;
using WorldEditor::ObjectPrefab;
using WorldEditor::ObjectUnit;

namespace {

using Placement = KolvarTest::EditorFixture;

// The fixture data repeats id 3 and uses id 4 in both lists, so the checks show which duplicate
// wins and that units and objects are looked up apart.
TEST(ObjectDataTest, LookupsGiveTheFirstEntryWithTheIdOrNothing) {
    ObjectData data;
    const auto a = Platform::MakeShapeSprite("a", Platform::Sprite::Shape::Rect, {}, 1, 1);
    const auto b = Platform::MakeShapeSprite("b", Platform::Sprite::Shape::Rect, {}, 1, 1);
    // Id 3 comes first with picture a and last with picture b. A lookup that kept the last match
    // would return b and fail the check below.
    data.arrUnit = {{3, a}, {4, b}, {3, b}};
    data.arrObject = {{4, a}};
    ASSERT_NE(data.GetUnit(3), nullptr);
    EXPECT_EQ(data.GetUnit(3)->sprite, a);
    EXPECT_EQ(data.GetObject(4)->sprite, a);
    EXPECT_EQ(data.GetUnit(9), nullptr);
    // Id 3 exists among the units only, so a null here shows that the object lookup never falls
    // through to the unit list.
    EXPECT_EQ(data.GetObject(3), nullptr);
}

TEST_F(Placement, ThePaletteHasOneSlotPerUnitKindOfTheRosterWithItsPicture) {
    Open();
    std::vector<int> kinds;
    // The two cores are in the roster but are not offered in the palette, so they are left out of
    // the expected ids.
    for (const Kolvar::UnitData& kind : Kolvar::UnitData::ListUnitData())
        if (kind.id != Kolvar::Constants::CORE_ALLY && kind.id != Kolvar::Constants::CORE_ENEMY)
            kinds.push_back(kind.id);
    ASSERT_FALSE(kinds.empty());
    std::vector<int> slots;
    for (const auto* slot : world->objSlot) {
        if (!slot->gameObject()->activeSelf()) continue;
        slots.push_back(slot->id);
        EXPECT_EQ(slot->type, ObjectData::TYPE_UNIT);
        EXPECT_EQ(slot->image->sprite, world->objectData->GetUnit(slot->id)->sprite);
    }
    // Comparing whole vectors checks the order and the absence of duplicates as well as the ids,
    // so the palette must follow the roster's order.
    EXPECT_EQ(slots, kinds);
    Click(world->btnAdd);
    EXPECT_EQ(world->objSlot[1]->button->Text(), Kolvar::UnitData::GetData(kinds[1])->name);
}

TEST_F(Placement, ASlotAddsAnEnemyAtTheOriginWithZeroTimesAndThePanelStaysOpen) {
    Open();
    Click(world->btnAdd);
    Step();
    Click(world->objSlot[2]->button);
    EXPECT_TRUE(world->nAdd->activeSelf());
    ASSERT_EQ(Shown().size(), 1u);
    const ObjectPrefab* w = Shown()[0];
    EXPECT_EQ(w->id, world->objSlot[2]->id);
    EXPECT_EQ(w->type, ObjectData::TYPE_UNIT);
    EXPECT_TRUE(w->IsEnemy());
    EXPECT_EQ(w->gameObject()->Position(), Vec3(0, 0, 0));
    EXPECT_EQ(w->ebTimeAppear->text, "0");
    EXPECT_EQ(w->ebTimeIdle->text, "0");
    EXPECT_EQ(w->image->sprite, world->objSlot[2]->image->sprite);
}

// The id is changed after the screen has opened. The new widget must carry 42, which fails if the
// click handler keeps the id the slot had when it was set up.
TEST_F(Placement, ASlotReadsItsIdWhenClicked) {
    Open();
    Click(world->btnAdd);
    Step();
    world->objSlot[0]->id = 42;
    Click(world->objSlot[0]->button);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->id, 42);
}

// The side has no field of its own here: a horizontal picture scale of 1 reads as enemy and -1 as
// the player's.
TEST_F(Placement, SwapFlipsTheSideAndResetsAnyOtherScale) {
    WriteLevels({LevelOf({{Unit(1, 0, 0, 0, false)}})});
    Open();
    ObjectPrefab* w = Shown()[0];
    EXPECT_FALSE(w->IsEnemy());
    EXPECT_EQ(w->image->gameObject()->LocalScale(), Vec3(-1, 1, 1));
    Click(w->btnSwap);
    EXPECT_TRUE(w->IsEnemy());
    Click(w->btnSwap);
    EXPECT_FALSE(w->IsEnemy());

    // Swapping is not simply the opposite of IsEnemy. A scale of 0.5 does not count as enemy, yet
    // the swap gives -1 and not 1; of the scales tried here only -1 turns into 1.
    w->image->gameObject()->SetLocalScale({0.5f, 1, 1});
    EXPECT_FALSE(w->IsEnemy()) << "only a scale of exactly 1 is the enemy side";
    Click(w->btnSwap);
    EXPECT_EQ(w->image->gameObject()->LocalScale(), Vec3(-1, 1, 1));
}

// Drag takes the grab point relative to the widget's centre, then the distance the pointer moves.
// Grabbed 30 to the right and moved by -100, the centre goes from 200 to 100; a widget that
// snapped its centre to the pointer would end at 130.
TEST_F(Placement, ADragFollowsThePointerOneToOneFromAnOffCentreGrab) {
    WriteLevels({LevelOf({{Unit(1, 0, 200, -100)}})});
    Open();
    ObjectPrefab* w = Shown()[0];
    // The depth of 7 is set by hand so that a drag that rebuilt the position from two coordinates
    // would show up as a lost z.
    w->gameObject()->SetLocalPosition({200, -100, 7});
    Drag(w, {30, 0}, {-100, 0});
    EXPECT_EQ(w->gameObject()->LocalPosition(), Vec3(100, -100, 7))
        << "the centre moved exactly 100 to the left and kept its depth";
    // The second drag starts where the first ended: 100 - 45.5 = 54.5 and -100 + 220 = 120. The
    // half unit shows that positions are not rounded to whole numbers.
    Drag(w, {-20, 40}, {-45.5f, 220});
    EXPECT_EQ(w->gameObject()->LocalPosition(), Vec3(54.5f, 120, 7));
}

// Deleting hides a widget and keeps it in the pool, and adding takes the first hidden one. Saving
// walks the pool in order, so the order of the records is that of the widgets, not that in which
// units were added.
TEST_F(Placement, ADeletedWidgetIsReusedAtItsOldPlaceInTheCollectionOrder) {
    WriteLevels({LevelOf({{Unit(1, 1, -300, 0), Unit(2, 2, 0, 200), Unit(3, 3, 300, 0)}})});
    Open();
    ObjectPrefab* second = Shown()[1];
    Click(second->btnX);
    EXPECT_FALSE(second->gameObject()->activeSelf());
    ObjectPrefab* added = AddUnit(4, 0, -200);
    EXPECT_EQ(added, second) << "the first hidden widget of the pool";
    Click(world->btnSave);
    // Unit 4 lands between 1 and 3, in the deleted unit's place. Its appearance time is 0, so the
    // 2 that the widget held for the deleted unit has not leaked into the new one.
    EXPECT_EQ(world->listLevel[0].listWave[0].listObj,
              (std::vector<WorldEditor::Object>{Unit(1, 1, -300, 0), Unit(4, 0, 0, -200),
                                                Unit(3, 3, 300, 0)}));
}

TEST_F(Placement, TheTimeFieldsTakeTypedTextAndShowTimesInTheGeneralForm) {
    WriteLevels({LevelOf({{Unit(1, 2.5f, 0, 0, true, 0.1f), Unit(1, 1234.5678f, 300, 0)}})});
    Open();
    EXPECT_EQ(Shown()[0]->ebTimeAppear->text, "2.5");
    EXPECT_EQ(Shown()[0]->ebTimeIdle->text, "0.1");
    // Times show at most seven significant digits, so 1234.5678 is rounded to 1234.568.
    EXPECT_EQ(Shown()[1]->ebTimeAppear->text, "1234.568");

    ObjectPrefab* w = Shown()[0];
    Retype(w->ebTimeAppear, "12");
    // The keys edit the text in place: 12 becomes -12 after Home and the minus, -1 after End and
    // Backspace, and -15.75 once 5.75 is typed.
    Tap(w->ebTimeAppear->gameObject());
    backend.input().PressKey(Platform::kKeyHome);
    backend.input().TypeText("-");
    backend.input().PressKey(Platform::kKeyEnd);
    backend.input().PressKey(Platform::kKeyBackspace);
    backend.input().TypeText("5.75");
    Step();
    EXPECT_EQ(w->ebTimeAppear->text, "-15.75");
    // Spaces around the number and an exponent are accepted, and the saved value is 30.
    Retype(w->ebTimeIdle, " 3e1 ");
    Click(world->btnSave);
    EXPECT_EQ(world->listLevel[0].listWave[0].listObj[0].timeAppear, -15.75f);
    EXPECT_EQ(world->listLevel[0].listWave[0].listObj[0].timeIdle, 30.0f);
}

TEST_F(Placement, AnEntryWithoutAPalettePictureShowsAPlaceholderWithItsIdAndCanBeDeleted) {
    WriteLevels({LevelOf({{Unit(77, 1, 0, 0), Unit(1, 1, 300, 0)}})});
    Open();
    ObjectPrefab* unknown = Shown()[0];
    ASSERT_NE(unknown->image->sprite, nullptr);
    EXPECT_EQ(unknown->image->sprite->path, ObjectPrefab::PlaceholderSprite()->path);
    EXPECT_EQ(unknown->txtId->text, "no picture\nid 77");
    EXPECT_EQ(Shown()[1]->txtId->text, "") << "a known entry shows its own picture only";
    EXPECT_NE(Shown()[1]->image->sprite->path, ObjectPrefab::PlaceholderSprite()->path);

    // A scene object (kind 0) the palette has no entry for shows the same way.
    Click(unknown->btnX);
    Click(world->btnSave);
    // Deleting the placeholder removes only its own record; the known unit is saved unchanged.
    EXPECT_EQ(world->listLevel[0].listWave[0].listObj,
              std::vector<WorldEditor::Object>{Unit(1, 1, 300, 0)});
}

TEST_F(Placement, SceneObjectsFromTheFileAreShownAndSavedButTheirSlotsAddNothing) {
    auto palette = std::make_shared<ObjectData>();
    palette->arrObject = {{5, ObjectPrefab::PlaceholderSprite()}};
    // Unit() makes a unit record, so the type is set afterwards to turn it into a scene object.
    WorldEditor::Object tree = Unit(5, 0, -40, 80);
    tree.type = ObjectData::TYPE_OBJECT;
    WriteLevels({LevelOf({{tree}})});
    // The scene's builder has to be replaced before Open(), and the palette is swapped inside it
    // so that the editor finds the test's palette from the start.
    engine.RegisterScene(Kolvar::ManagerScene::EDITOR_SCENE, [&](Platform::Scene& s) {
        Kolvar::BuildEditorScreen(s, path);
        WorldEditor::WorldEditor* editor = Kolvar::FindEditor(s);
        // The editor, its first slot and its first widget each hold their own palette pointer, so
        // all three must be given the same one.
        editor->objectData = editor->objSlot[0]->objectData = palette;
        editor->listPrefab[0]->objectData = palette;
    });
    Open();
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->type, ObjectData::TYPE_OBJECT);
    EXPECT_EQ(world->objSlot[0]->type, ObjectData::TYPE_OBJECT);
    EXPECT_EQ(world->objSlot[0]->id, 5);
    Click(world->btnAdd);
    Step();
    Click(world->objSlot[0]->button);
    // The count is still 1: the click on an object slot placed nothing beside the entry from the
    // file.
    EXPECT_EQ(Shown().size(), 1u);
    Click(world->btnSave);
    EXPECT_EQ(FileText(), WorldEditor::LevelFile::GetJson({LevelOf({{tree}})}));
}

}  // namespace
