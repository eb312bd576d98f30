// The checks the editor's panel and `kolvar level check` share, and where the editor puts a
// unit added from the palette.

#include <gtest/gtest.h>

#include "editor/EditorFixture.h"
#include "editor/EditorPlacement.h"
#include "editor/LevelChecks.h"

using KolvarTest::LevelOf;
using KolvarTest::Unit;
using Platform::Vec2;
using WorldEditor::CheckLevels;
using WorldEditor::CheckScope;
using WorldEditor::LevelFinding;

namespace {

// Each entry goes alone into the second wave of a single level, so a case can yield findings about
// that one entry and nothing else. The limits are tested from both sides: 3600 passes and 3601 is
// reported, x -960 with y 540 passes and x 961 is reported.
TEST(LevelChecks, EachSuspiciousValueIsOneFindingNamedOneBased) {
    struct Case {
        const char* name;
        WorldEditor::Object entry;
        const char* what;  // "" for none
    } cases[] = {
        {"a plain unit", Unit(1, 2, 100, 0), ""},
        {"negative time", Unit(1, -5, 0, 0), "negative timeAppear -5"},
        {"an hour is still fine", Unit(1, 3600, 0, 0), ""},
        {"very late", Unit(1, 3601, 0, 0),
         "very late timeAppear 3601 (more than an hour of battle)"},
        {"never reached", Unit(1, 1e8f, 0, 0),
         "timeAppear 1E+08 is beyond the 100000 s the battle clock reaches: it never appears"},
        {"negative idle", Unit(1, 0, 0, 0, true, -1), "negative timeIdle -1"},
        {"unknown id", Unit(4242, 0, 0, 0),
         "unit id 4242 is not in the roster (1, 2, 3, 4, 5, 6, 7, 8): the battle refuses the "
         "level"},
        {"outside the field", Unit(1, 0, 961, 0), "outside the field at x 961, y 0"},
        {"on the field's edge", Unit(1, 0, -960, 540), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty first wave makes the wave number 2 in the expected place, which a zero-based
        // count would get wrong, and it must not produce a finding itself.
        const std::vector<LevelFinding> found =
            CheckLevels({LevelOf({{}, {c.entry}})}, CheckScope::BattleAndLayout);
        if (*c.what == 0) {
            // The streamed text is evaluated only when the expectation fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(found.empty()) << found.front().what;
            continue;
        }
        // Stops the test before found[0] is read from an empty list.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].what, c.what);
        EXPECT_EQ(found[0].Where(), "level 1, wave 2, entry 1");
    }
}

TEST(LevelChecks, CardsOnEachOtherAreALayoutFindingOnly) {
    // Entry 3 is 60 to the right of entry 1 and 240 to the left of entry 2, both 200 below it, so
    // it overlaps the first card and misses the second.
    const std::vector<WorldEditor::Level> levels = {
        LevelOf({{Unit(1, 0, 0, 0), Unit(1, 0, 300, 0), Unit(1, 0, 60, 200)}})};
    EXPECT_TRUE(CheckLevels(levels, CheckScope::Battle).empty());
    const std::vector<LevelFinding> found = CheckLevels(levels, CheckScope::BattleAndLayout);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Where(), "level 1, wave 1, entry 3");
    EXPECT_EQ(found[0].what, "its card lies on the card of entry 1");
    EXPECT_TRUE(found[0].layout);
    // A column of four: each card but the first lies on the one before it, told once a card.
    const std::vector<WorldEditor::Level> column = {LevelOf(
        {{Unit(1, 0, 600, 10), Unit(1, 1, 620, 8), Unit(1, 2, 640, 6), Unit(1, 3, 660, 4)}})};
    const std::vector<LevelFinding> stacked = CheckLevels(column, CheckScope::BattleAndLayout);
    ASSERT_EQ(stacked.size(), 3u);
    EXPECT_EQ(stacked[2].Where(), "level 1, wave 1, entry 4");
    // Entries 1 and 4 are 60 apart, so card 4 lies on all three earlier cards; the finding names
    // the first of them, not the nearest.
    EXPECT_EQ(stacked[2].what, "its card lies on the card of entry 1");
}

TEST(CardPlacement, AFreeSpotIsTheNearestOneThatLiesOnNoCardAndInsideTheField) {
    const WorldEditor::FieldBounds field{-900, -300, 900, 300};
    const Vec2 card{110, 250};
    EXPECT_EQ(WorldEditor::FreeSpot({}, {0, 0}, card, field), (Vec2{0, 0}));
    // A card is 110 wide and 250 high, so the nearest way off the middle card is sideways: 120
    // clears its width, while going up would take more than twice that. Left and right are equally
    // near, hence the absolute value.
    const Vec2 first = WorldEditor::FreeSpot({{0, 0}}, {0, 0}, card, field);
    EXPECT_EQ(first.y, 0) << "beside the middle card, not above it";
    EXPECT_NEAR(std::abs(first.x), 120, 0.01);
    // A field full of cards: the middle, kept inside.
    std::vector<Vec2> full;
    // Centres 60 apart both ways leave no point of the field more than 30 from one on either axis,
    // far less than a card's size, so no spot is free.
    for (float x = -900; x <= 900; x += 60)
        for (float y = -300; y <= 300; y += 60)
            full.push_back({x, y});
    EXPECT_EQ(WorldEditor::FreeSpot(full, {2000, 0}, card, field), (Vec2{900, 0}));
    // 74 / 50 is 1.48 and rounds to 1, giving 50; -26 / 50 is -0.52 and rounds to -1, giving -50.
    EXPECT_EQ(WorldEditor::SnapToGrid({74, -26}, 50), (Vec2{50, -50}));
    EXPECT_EQ(WorldEditor::KeepInside({-1000, 400}, field), (Vec2{-900, 300}));
}

}  // namespace
