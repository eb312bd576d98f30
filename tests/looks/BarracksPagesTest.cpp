// The barracks' cards a page at a time: more kinds than a page holds turn over in pages, the
// page buttons show only when there is more than one page, and turning wraps round.

#include <gtest/gtest.h>

#include <vector>

#include "looks/BarracksViews.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using namespace Kolvar;

// Puts plain objects under a PagedGroup and counts which of them are active after each turn, so
// the paging is tested without building the barracks screen.
class BarracksPages : public KolvarTest::EngineFixture {
  protected:
    // Adds its objects to the cards member, which Shown counts from, so a test that builds a
    // second group must clear that list first.
    PagedGroup* Group(int items) {
        Platform::GameObject* grid = Make("Cards");
        controls = Make("Pages");
        Platform::Text* label = Make("Page", controls)->AddComponent<Platform::Text>();
        for (int i = 0; i < items; ++i)
            cards.push_back(Make("Card", grid));
        PagedGroup* g = grid->AddComponentWith<PagedGroup>([&](PagedGroup& p) {
            p.items = cards;
            p.perPage = 8;
            p.nControls = controls;
            p.txtPage = label;
        });
        page = label;
        return g;
    }
    int Shown() const {
        int n = 0;
        for (auto* c : cards)
            n += c->activeSelf();
        return n;
    }
    std::vector<Platform::GameObject*> cards;
    Platform::GameObject* controls = nullptr;
    Platform::Text* page = nullptr;
};

TEST_F(BarracksPages, TenKindsTurnOverInTwoPagesAndWrapRound) {
    PagedGroup* g = Group(10);
    g->Show(0);
    EXPECT_EQ(g->Pages(), 2);
    EXPECT_EQ(Shown(), 8);
    EXPECT_TRUE(cards[7]->activeSelf());
    EXPECT_FALSE(cards[8]->activeSelf());
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_EQ(page->text, "1 / 2");
    g->Next();
    // Ten cards at eight to a page leave two for the last one, and the first eight are switched
    // off again.
    EXPECT_EQ(Shown(), 2);
    EXPECT_TRUE(cards[9]->activeSelf());
    EXPECT_EQ(page->text, "2 / 2");
    g->Next();
    EXPECT_EQ(g->page(), 0) << "past the last page: the first";
    g->Previous();
    EXPECT_EQ(g->page(), 1) << "before the first: the last";
    g->Show(7);
    EXPECT_EQ(g->page(), 1) << "a page beyond the last is held to it";
}

TEST_F(BarracksPages, OnePageOrNoneHidesTheButtons) {
    // The edges are 0 and 8: an empty group still counts as one page, and eight cards exactly fill
    // one without opening a second.
    for (int items : {0, 3, 8}) {
        cards.clear();
        PagedGroup* g = Group(items);
        g->Show(0);
        EXPECT_EQ(g->Pages(), 1) << items;
        EXPECT_EQ(Shown(), items);
        EXPECT_FALSE(controls->activeSelf()) << items;
    }
}

}  // namespace
