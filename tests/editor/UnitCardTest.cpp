// The editor's unit cards: every placed card and every palette card shows its kind's own
// figure and name, and a placed card shows its side by colour and skin as well as by facing.

#include <set>
#include <string>

#include "EditorFixture.h"
#include "data/UnitData.h"
#include "editor/ObjectSlot.h"
#include "looks/UnitCardView.h"
#include "platform/skeleton/InterfaceSkeleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace KolvarTest;
using Kolvar::UnitCardView;

namespace {

// Reads back what a unit card displays and compares it with the unit table, with other cards and
// with the card's own earlier state. Tests that need placed units write a level file first, since
// Open() is what loads it. A Step() then has to pass before the cards are dressed. FaceOf copies
// the skeleton, skin, name and colour out of the card's components, so two faces can be compared
// even after the card has changed.
class UnitCards : public EditorFixture {
  protected:
    struct Face {
        std::string skeleton, skin, name;
        Platform::Color color;
    };
    // A card lacking the figure or the view fails the expectation and yields an empty Face, so the
    // calling test goes on without a null access. A missing inner part gives an empty string or a
    // default colour instead of a failure here.
    static Face FaceOf(const Platform::GameObject* card) {
        const auto* figure = card->GetComponentInChildren<Platform::InterfaceSkeleton>();
        const UnitCardView* view = card->GetComponent<UnitCardView>();
        EXPECT_TRUE(figure && view);
        if (!figure || !view) return {};
        return {
            figure->skeletonDataAsset ? figure->skeletonDataAsset->name : "",
            figure->skeleton() && figure->skeleton()->skin() ? figure->skeleton()->skin()->name()
                                                             : "",
            view->name ? view->name->text : "", view->card ? view->card->color : Platform::Color{}};
    }
};

TEST_F(UnitCards, EveryKindOnTheFieldShowsItsOwnFigureAndNameAndItsSideByColour) {
    std::vector<WorldEditor::Object> entries;
    // Cards stand 180 apart, from x -520 for id 1 to x 740 for id 8. Even ids are enemies, which
    // puts four kinds on each side.
    for (int id = 1; id <= 8; ++id)
        entries.push_back(Unit(id, 0, -700 + 180 * static_cast<float>(id), 0, id % 2 == 0));
    WriteLevels({LevelOf({entries})});
    Open();
    Step();
    std::set<std::string> skeletons, names;
    // Indexed by IsEnemy(): 0 collects the ally colours, 1 the enemy colours.
    std::set<std::string> sideColours[2];
    for (WorldEditor::ObjectPrefab* w : Shown()) {
        const Face face = FaceOf(w->gameObject());
        SCOPED_TRACE(face.name);
        skeletons.insert(face.skeleton);
        names.insert(face.name);
        EXPECT_EQ(face.name, Kolvar::UnitData::GetData(w->id)->name);
        EXPECT_EQ(face.skin, w->IsEnemy() ? "enemy" : "ally");
        sideColours[w->IsEnemy()].insert(std::to_string(face.color.r) + "," +
                                         std::to_string(face.color.b));
    }
    EXPECT_EQ(Shown().size(), 8u);
    EXPECT_EQ(skeletons.size(), 8u) << "eight kinds, eight figures";
    EXPECT_EQ(names.size(), 8u);
    // Eight distinct skeletons could still include this one, so it is ruled out by name.
    EXPECT_EQ(skeletons.count("skeletons/figure"), 0u);
    // These two are assertions because the comparison below dereferences begin(), which needs a
    // set that is not empty.
    ASSERT_EQ(sideColours[0].size(), 1u) << "one colour per side";
    ASSERT_EQ(sideColours[1].size(), 1u);
    EXPECT_NE(*sideColours[0].begin(), *sideColours[1].begin());
}

TEST_F(UnitCards, SwappingASideRecoloursAndRedressesTheCard) {
    WriteLevels({LevelOf({{Unit(8, 0, 200, 0, true)}})});
    Open();
    Step();  // the headless frame draws nothing: the card is dressed after its first update
    WorldEditor::ObjectPrefab* ogre = Shown().at(0);
    const Face before = FaceOf(ogre->gameObject());
    Click(ogre->btnSwap);
    Step();
    const Face after = FaceOf(ogre->gameObject());
    EXPECT_EQ(before.skin, "enemy");
    EXPECT_EQ(after.skin, "ally");
    EXPECT_EQ(after.skeleton, before.skeleton);
    EXPECT_NE(after.color, before.color);
}

TEST_F(UnitCards, ThePaletteShowsEveryKindWithItsFigureAndName) {
    Open();
    Click(world->btnAdd);
    Step();
    std::set<std::string> skeletons;
    int shown = 0;
    for (WorldEditor::ObjectSlot* slot : world->objSlot) {
        // Inactive slots are skipped, so the count of 8 below is of visible slots and not of the
        // length of objSlot.
        if (!slot->gameObject()->activeSelf()) continue;
        ++shown;
        const Face face = FaceOf(slot->gameObject());
        EXPECT_EQ(face.name, Kolvar::UnitData::GetData(slot->id)->name);
        EXPECT_EQ(slot->button->txt->text, face.name) << "the caption is the name";
        skeletons.insert(face.skeleton);
    }
    EXPECT_EQ(shown, 8);
    EXPECT_EQ(skeletons.size(), 8u);
}

TEST_F(UnitCards, AnUnknownKindKeepsThePlaceholderAndShowsNoFigure) {
    WriteLevels({LevelOf({{Unit(77, 0, 200, 0, true)}})});
    Open();
    Step();
    WorldEditor::ObjectPrefab* unknown = Shown().at(0);
    const auto* figure =
        unknown->gameObject()->GetComponentInChildren<Platform::InterfaceSkeleton>();
    ASSERT_NE(figure, nullptr);
    // The component exists but is switched off, so the lookup above must also find disabled
    // components.
    EXPECT_FALSE(figure->enabled());
    EXPECT_EQ(FaceOf(unknown->gameObject()).name, "");
    EXPECT_EQ(unknown->txtId->text, "no picture\nid 77");
}

}  // namespace
