// Layouts: a row and a grid place the shown children of their object centred on it, skipping
// hidden ones; an anchor holds an object to the screen's edges and stretches it across.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "support/EngineFixture.h"

using Platform::Edge;
using Platform::GameObject;
using Platform::Vec2;

namespace {

// Builds parents with children of chosen widths and reads back where a layout put the shown ones.
// The children start far off, so one that was not moved stands out.
class LayoutTest : public KolvarTest::EngineFixture {
  protected:
    // Children of the given widths (0: no picture); a negative width is a hidden child.
    GameObject* Parent(const std::vector<float>& widths) {
        GameObject* parent = Make("Parent");
        for (size_t i = 0; i < widths.size(); ++i) {
            GameObject* child = Make("Child" + std::to_string(i), parent);
            // A place no layout here would choose, and a depth of 3 that has to survive the
            // layout.
            child->SetLocalPosition({999, 999, 3});
            if (widths[i] > 0) child->AddComponent<Platform::Image>()->size = {widths[i], 10};
            if (widths[i] < 0) child->SetActive(false);
        }
        return parent;
    }
    // The local positions of the shown children.
    static std::vector<Vec2> Shown(const GameObject& parent) {
        std::vector<Vec2> out;
        for (int i = 0; i < parent.ChildCount(); ++i) {
            const GameObject* c = parent.GetChild(i);
            // Asks for the child's own flag, not for that of its parents, and keeps the order of
            // the children, which the expected lists rely on.
            if (c->activeSelf()) out.push_back({c->LocalPosition().x, c->LocalPosition().y});
        }
        return out;
    }
};

void ExpectPositions(const std::vector<Vec2>& got, const std::vector<Vec2>& want) {
    // Stops this function when the counts differ, so the loop cannot read past the shorter list.
    // The calling test still goes on with its next row.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_FLOAT_EQ(got[i].x, want[i].x) << "child " << i;
        EXPECT_FLOAT_EQ(got[i].y, want[i].y) << "child " << i;
    }
}

TEST_F(LayoutTest, ARowCentresItsShownChildren) {
    struct Case {
        const char* what;
        std::vector<float> widths;
        // The first number is the pitch from centre to centre. When it is 0, the children are set
        // side by side by their widths, with the second number as the gap between them.
        Platform::RowSpec spec;
        std::vector<Vec2> want;
    };
    // By width, 100 and 200 with a gap of 20 take 320 in all, so the row starts at -160: the first
    // centre is at -160 + 50 = -110 and the second at -160 + 100 + 20 + 100 = 60. At a pitch,
    // three children 215 apart stand at -215, 0 and 215, whatever their widths.
    const Case cases[] = {
        {"one at a pitch stands in the middle", {50}, {215, 0}, {{0, 0}}},
        {"three at a pitch", {50, 50, 50}, {215, 0}, {{-215, 0}, {0, 0}, {215, 0}}},
        {"a hidden one leaves no gap", {50, -1, 50}, {100, 0}, {{-50, 0}, {50, 0}}},
        {"by width: a dialog's two buttons", {300, 300}, {0, 60}, {{-180, 0}, {180, 0}}},
        {"by width: its second hidden", {300, -1}, {0, 60}, {{0, 0}}},
        {"by width: unequal", {100, 200}, {0, 20}, {{-110, 0}, {60, 0}}},
        {"none shown", {-1, -1}, {100, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* row = Parent(c.widths);
        // Lays out at once, without a component or a frame.
        Platform::LayRow(*row, c.spec);
        ExpectPositions(Shown(*row), c.want);
    }
}

TEST_F(LayoutTest, AGridFillsCentredRowsDownward) {
    struct Case {
        const char* what;
        int count;
        int perRow;
        std::vector<Vec2> want;
    };
    // The distance between columns and between rows. Rows go downward, so the second one is at y =
    // -50.
    const Vec2 spacing{100, 50};
    // Each row is centred by itself. Five children at three per row leave two for the second row,
    // which stand at -50 and 50 and not under the first two columns. The first row stays at y = 0,
    // so the grid as a whole is not centred in height.
    const Case cases[] = {
        {"fewer than a row", 2, 3, {{-50, 0}, {50, 0}}},
        {"a full row and a short one", 5, 3, {{-100, 0}, {0, 0}, {100, 0}, {-50, -50}, {50, -50}}},
        {"one per row", 2, 1, {{0, 0}, {0, -50}}},
        {"a row of none is a row of one", 2, 0, {{0, 0}, {0, -50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The round brackets ask for count children of width 10; braces would be read as a list of
        // two widths.
        GameObject* grid = Parent(std::vector<float>(static_cast<size_t>(c.count), 10.f));
        Platform::LayGrid(*grid, {spacing, c.perRow});
        ExpectPositions(Shown(*grid), c.want);
    }
}

TEST_F(LayoutTest, LayingOutKeepsDepthAndSkipsHiddenChildren) {
    GameObject* row = Parent({10, -1, 10});
    // The two shown children close up around the hidden one between them, which keeps its old
    // place, and only x and y of the shown ones change.
    Platform::LayRow(*row, {40, 0});
    EXPECT_FLOAT_EQ(row->GetChild(0)->LocalPosition().z, 3);
    EXPECT_FLOAT_EQ(row->GetChild(1)->LocalPosition().x, 999);  // hidden: left where it was
}

TEST_F(LayoutTest, TheComponentsLayOutAsChildrenComeAndGo) {
    GameObject* row = Parent({10, 10, -1});
    // The settings are given after the component was added; the next frame picks them up.
    row->AddComponent<Platform::RowLayout>()->spec = {100, 0};
    Step();
    ExpectPositions(Shown(*row), {{-50, 0}, {50, 0}});
    // Showing the third child is enough: the next frame spreads the row from two places to three
    // without a call to lay it out again.
    row->GetChild(2)->SetActive(true);
    Step();
    ExpectPositions(Shown(*row), {{-100, 0}, {0, 0}, {100, 0}});
}

TEST_F(LayoutTest, AnAnchorHoldsToTheScreensEdges) {
    struct Case {
        const char* what;
        Platform::AnchorSpec spec;
        Vec2 size;
        // The position is that of the object's centre, measured from the middle of the screen with
        // y upward.
        Vec2 position, placedSize;
    };
    const Platform::ScreenRect screen{1920, 1080};
    // Held to an edge, the object moves inward by its margin and half its size: top left gives x =
    // -960 + 20 + 100 = -840 and y = 540 - 10 - 50 = 480. Centred, the margin is a plain offset.
    // Stretched, it is taken off both ends, so a margin of 40 leaves 1080 - 80 = 1000; margins of
    // 1000 on a width of 1920 would leave -80, and the size is held at 0.
    const Case cases[] = {
        {"top left, in by a margin",
         {Edge::Low, Edge::High, {20, 10}},
         {200, 100},
         {-840, 480},
         {200, 100}},
        {"bottom right", {Edge::High, Edge::Low, {0, 0}}, {100, 40}, {910, -520}, {100, 40}},
        {"centred, off the centre",
         {Edge::Centre, Edge::Centre, {30, -40}},
         {10, 10},
         {30, -40},
         {10, 10}},
        {"a bar across the top",
         {Edge::Stretch, Edge::High, {0, 0}},
         {5, 100},
         {0, 490},
         {1920, 100}},
        {"a column down the left, less margins",
         {Edge::Low, Edge::Stretch, {0, 40}},
         {300, 5},
         {-810, 0},
         {300, 1000}},
        {"margins wider than the screen",
         {Edge::Stretch, Edge::Centre, {1000, 0}},
         {5, 5},
         {0, 0},
         {0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Platform::Placement p = Platform::PlaceAnchored(c.spec, screen, c.size);
        EXPECT_FLOAT_EQ(p.position.x, c.position.x);
        EXPECT_FLOAT_EQ(p.position.y, c.position.y);
        EXPECT_FLOAT_EQ(p.size.x, c.placedSize.x);
        EXPECT_FLOAT_EQ(p.size.y, c.placedSize.y);
    }
    // The component moves its object and sizes its picture, on a narrower screen too.
    GameObject* bar = Make("Bar");
    // The width of 10 is to be replaced by the stretch, while the height of 100 is kept and
    // decides the position: 540 - 50 = 490.
    bar->AddComponent<Platform::Image>()->size = {10, 100};
    auto* anchor = bar->AddComponent<Platform::Anchor>();
    anchor->spec = {Edge::Stretch, Edge::High, {0, 0}};
    // Only the width is narrower than before, so the bar becomes 1440 wide and stays at the same
    // height.
    anchor->screen = {1440, 1080};
    Step();
    EXPECT_FLOAT_EQ(bar->LocalPosition().y, 490);
    EXPECT_FLOAT_EQ(bar->GetComponent<Platform::Image>()->size.x, 1440);
}

}  // namespace
