// The scans' index of a side: whatever a query covers, it hands over every unit that stands in
// the box by the scans' own float tests, every core and every unit at a non-finite position, so
// the lowest passing index it yields is the one a walk along the list finds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

#include "battle/ScanIndex.h"
#include "battle/Unit.h"
#include "support/EngineFixture.h"
#include "util/Ez.h"

using namespace Kolvar;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class ScanIndexTest : public KolvarTest::EngineFixture {
  protected:
    void SetUp() override {
        if (!ScanIndex::kEnabled) GTEST_SKIP() << "built without the scan index";
    }
    Unit* Place(float x, float y, bool core = false) {
        Unit* unit = Make("Unit", field)->AddComponent<Unit>();
        unit->core = core;
        unit->gameObject()->SetLocalPosition({x, y, y});
        list.push_back(unit);
        return unit;
    }
    // The first index passing the box test the scans run (core: x only), walking the list.
    int Walk(float cx, float cy, float rx, float ry) const {
        for (size_t i = 0; i < list.size(); ++i)
            if (Passes(*list[i], cx, cy, rx, ry)) return static_cast<int>(i);
        return static_cast<int>(list.size());
    }
    static bool Passes(const Unit& u, float cx, float cy, float rx, float ry) {
        const Platform::Vec3 at = Ez::GetLpos(&u);
        if (std::fabs(cx - at.x) > rx) return false;
        return u.core || !(std::fabs(cy - at.y) > ry);
    }
    // The same through the index, which hands over each unit's position as it stands; a scan
    // that starts from a known answer start (or the list's size) and tests the list's first
    // prefix units before the grid.
    int Indexed(const ScanIndex& index, float cx, float cy, float rx, float ry, int start = -1,
                int prefix = 0) const {
        int found = start < 0 ? static_cast<int>(list.size()) : start;
        index.Visit(
            ScanIndex::Around(cx, cy, rx, ry),
            [&](int i, float x, float y) {
                EXPECT_LT(i, found) << "handed an index that cannot beat the scan's answer";
                const Unit& unit = *list[static_cast<size_t>(i)];
                const Platform::Vec3 at = Ez::GetLpos(&unit);
                EXPECT_TRUE(Same(x, at.x) && Same(y, at.y))
                    << "index " << i << " at " << x << ", " << y;
                if (Passes(unit, cx, cy, rx, ry)) found = i;
                return found;
            },
            found, prefix);
        return found;
    }
    // The index for the list in frame, which a test expects to be built.
    const ScanIndex& Built(int64_t frame) {
        const ScanIndex* built = index.For(list, frame);
        if (!built) throw std::logic_error("no index was built for the list");
        return *built;
    }
    static bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
    // Queries of every kind: around given points, with reaches of 0 now and then.
    void ExpectLikeTheWalk(const ScanIndex& built, std::mt19937& random, int queries) const {
        std::uniform_real_distribution<float> x(-1200, 1200), y(-350, 350), reach(0, 450);
        for (int q = 0; q < queries; ++q) {
            const float cx = q % 100 == 0 ? 100 : x(random), cy = q % 100 == 1 ? 64 : y(random);
            const float rx = q % 7 == 0 ? 0 : reach(random),
                        ry = q % 5 == 0 ? 0 : reach(random) / 4;
            const int walk = Walk(cx, cy, rx, ry);
            ASSERT_EQ(Indexed(built, cx, cy, rx, ry), walk)
                << "box at " << cx << ", " << cy << " reaching " << rx << ", " << ry;
            // Started from a known answer at or above the walk's (or below it: then that one
            // stands), with and without a prefix walked first.
            const int size = static_cast<int>(list.size());
            const int start = q % 3 == 0 ? std::min(walk, size - 1) : q % size;
            const int prefix = q % 4 == 0 ? 0 : q % 13;
            ASSERT_EQ(Indexed(built, cx, cy, rx, ry, start, prefix), std::min(walk, start))
                << "box at " << cx << ", " << cy << " from " << start << ", prefix " << prefix;
        }
    }

    Platform::GameObject* field = Make("Field");
    std::vector<Unit*> list;
    ScanIndex index;
};

TEST_F(ScanIndexTest, FindsTheFirstPassingUnitOfTheWalkInCrowdsWithOddPositionsAndAfterDeaths) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-1200, 1200), y(-350, 350);
    Place(900, 0, true);  // the core, which passes on x alone
    for (int i = 0; i < 600; ++i) {
        // Some units on band and reach edges, some far away, some at non-finite positions.
        const int odd = i % 50;
        if (odd == 3)
            Place(kNaN, y(random));
        else if (odd == 7)
            Place(x(random), kNaN);
        else if (odd == 11)
            Place(kInf, 0);
        else if (odd == 13)
            Place(3e30f, -3e30f);
        else if (odd == 17)
            Place(100, 32 * static_cast<float>(i % 9));
        else
            Place(x(random), y(random));
    }
    const ScanIndex* built = index.For(list, 1);
    ASSERT_NE(built, nullptr);
    ExpectLikeTheWalk(*built, random, 3000);
    // A box far from every unit still meets the core and the units at a NaN position.
    EXPECT_EQ(Indexed(*built, -5000, 0, 10, 10), Walk(-5000, 0, 10, 10));

    // The dead leave the list (the core among them, and whole runs): the index kept for the
    // rest answers as the walk of the shorter list does.
    std::vector<int> newIndex;
    std::vector<Unit*> left;
    for (size_t i = 0; i < list.size(); ++i) {
        const bool dead = i == 0 || i % 3 == 1 || (i > 200 && i < 260);
        newIndex.push_back(dead ? -1 : static_cast<int>(left.size()));
        if (!dead) left.push_back(list[i]);
    }
    list = left;
    index.Removed(newIndex, list.size());
    ASSERT_EQ(index.For(list, 1), built) << "kept, not built again";
    ExpectLikeTheWalk(*built, random, 3000);
    EXPECT_EQ(Indexed(*built, -5000, 0, 10, 10), Walk(-5000, 0, 10, 10));
}

TEST_F(ScanIndexTest, IsBuiltOnlyForLargeSidesAndAfreshForAMoveOrAFrameItWasNotCarriedTo) {
    for (size_t i = 0; i + 1 < ScanIndex::kMinUnits; ++i)
        Place(static_cast<float>(i), 0);
    EXPECT_EQ(index.For(list, 1), nullptr);  // short lists are walked
    Place(500, 0);
    const ScanIndex* built = index.For(list, 1);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(Indexed(*built, 500, 0, 1, 1), static_cast<int>(list.size()) - 1);

    // Moved between frames: the next frame's index sees the new position.
    list.back()->gameObject()->SetLocalPosition({-500, 0, 0});
    EXPECT_EQ(Indexed(Built(2), -500, 0, 1, 1), static_cast<int>(list.size()) - 1);
    // Moved within a frame, after the battle dropped the index.
    list.back()->gameObject()->SetLocalPosition({700, 0, 0});
    index.Drop();
    EXPECT_EQ(Indexed(Built(2), 700, 0, 1, 1), static_cast<int>(list.size()) - 1);

    // Carried by the battle from the frame it was built in into the next (the side stood
    // still): that frame's scans use it as it is. From any other frame, it is built afresh.
    const size_t last = list.size() - 1;
    index.Carry(2, 3);
    list.back()->gameObject()->SetLocalPosition({-700, 0, 0});
    EXPECT_EQ(Built(3).At(last).x, 700) << "carried, not built again";
    index.Carry(2, 4);
    EXPECT_EQ(Built(4).At(last).x, -700);
    index.Drop();
    index.Carry(4, 5);
    list.back()->gameObject()->SetLocalPosition({300, 0, 0});
    EXPECT_EQ(Built(5).At(last).x, 300) << "a dropped index is not carried";
}

TEST_F(ScanIndexTest, SkipsOnlyWhatCannotBeatTheLimitTheScanReturns) {
    // Crowded cells, a far cluster with an empty stretch between, units on each other's spot,
    // the core first and a NaN unit late in the list: a scan that has settled on limit must still
    // be handed every unit in its box below limit (a cell whose first index is just under it, or
    // at it), and nothing at or above it once it has said so.
    Place(900, 0, true);
    for (int i = 1; i < 300; ++i) {
        const float spread = static_cast<float>((i * 37) % 101);
        if (i == 250)
            Place(kNaN, 0);
        else if (i % 4 == 0)
            Place(-1000 + spread, 200 - spread);  // the far cluster
        else if (i % 9 == 0)
            Place(64, 128);  // one spot, on a column and a band edge
        else
            Place(spread * 3, spread - 50);
    }
    const ScanIndex* built = index.For(list, 1);
    ASSERT_NE(built, nullptr);
    struct Query {
        float x, y, rx, ry;
    };
    const Query queries[] = {{150, 0, 200, 60}, {64, 128, 0, 0},     {-950, 150, 80, 80},
                             {0, 0, 2000, 400}, {-400, 100, 10, 10}, {300, -50, 5, 300}};
    for (const Query& q : queries) {
        const ScanIndex::Box box = ScanIndex::Around(q.x, q.y, q.rx, q.ry);
        std::vector<int> inBox;
        for (size_t i = 0; i < list.size(); ++i) {
            const Platform::Vec3 at = Ez::GetLpos(list[i]);
            const double x = at.x, y = at.y;
            if (list[i]->core || !std::isfinite(at.x) || !std::isfinite(at.y) ||
                (x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1))
                inBox.push_back(static_cast<int>(i));
        }
        // Limits at each unit of the box (a cell's first index among them), one past it, and
        // none at all.
        std::vector<int> limits{0, static_cast<int>(list.size())};
        for (int i : inBox) {
            limits.push_back(i);
            limits.push_back(i + 1);
        }
        for (int limit : limits) {
            std::vector<int> seen;
            bool settled = false;
            built->Visit(box, [&](int i, float, float) {
                EXPECT_FALSE(settled && i >= limit) << "index " << i << " past limit " << limit;
                settled = true;
                seen.push_back(i);
                return limit;
            });
            for (int i : inBox) {
                if (i >= limit) continue;
                EXPECT_NE(std::find(seen.begin(), seen.end(), i), seen.end())
                    << "index " << i << " skipped under limit " << limit << ", box at " << q.x
                    << ", " << q.y;
            }
        }
    }
}

TEST_F(ScanIndexTest, AShortSideIsReadIntoRowsWhoseBlockTestAgreesWithTheScansFloatTests) {
    // Each lane of a block is tested as the scans test one candidate: not behind, and not
    // farther than the reach in x; NaN compares false, so a NaN candidate is never out.
    const float ox = 10, reach = 5;
    const float xs[] = {15, 15.000001f, 5, 4.999999f, kNaN, kInf, -kInf, -0.0f, 10, 10.5f, 9.5f};
    for (int facing = 0; facing < 3; ++facing) {
        const bool right = facing == 1, left = facing == 2;
        for (size_t first = 0; first + ScanIndex::kLanes <= std::size(xs); ++first) {
            unsigned expected = 0;
            for (size_t k = 0; k < ScanIndex::kLanes; ++k) {
                const float x = xs[first + k];
                const bool behind = (right && x < ox) || (left && x > ox);
                if (!behind && !(std::fabs(ox - x) > reach)) expected |= 1u << k;
            }
            EXPECT_EQ(ScanIndex::Near(xs + first, ox, right, left, reach), expected)
                << "facing " << facing << ", from " << first;
        }
    }

    // The rows hold the positions as read in the frame, until the side moves or loses units.
    for (int i = 0; i < 5; ++i)
        Place(static_cast<float>(i), static_cast<float>(-i));
    const ScanIndex::Rows* rows = index.Flat(list, 1);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->x[4], 4);
    EXPECT_EQ(rows->y[4], -4);
    list[4]->gameObject()->SetLocalPosition({40, 0, 0});
    EXPECT_EQ(index.Flat(list, 1)->x[4], 4) << "the side stands still within a frame";
    EXPECT_EQ(index.Flat(list, 2)->x[4], 40);
    list[4]->gameObject()->SetLocalPosition({50, 0, 0});
    index.Drop();
    EXPECT_EQ(index.Flat(list, 2)->x[4], 50);
    list.erase(list.begin());
    index.Removed({-1, 0, 1, 2, 3}, list.size());
    EXPECT_EQ(index.Flat(list, 2)->x[3], 50);
    EXPECT_EQ(index.For(list, 2), nullptr);
    while (list.size() < ScanIndex::kMinUnits)
        Place(0, 0);
    EXPECT_EQ(index.Flat(list, 2), nullptr) << "a long side has the index instead";
    ASSERT_NE(index.For(list, 2), nullptr);
    EXPECT_EQ(index.For(list, 2)->At(3).x, 50);
}

}  // namespace
