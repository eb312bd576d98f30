// Attacks in flight: the melee box, the shot's quota and single hits, the toss's flight and
// ellipse, leaving the field, and releases with no side left to hit.

#include <gtest/gtest.h>

#include <map>

#include "BattleWorld.h"
#include "battle/EventHitParams.h"
#include "services/events/EventGame.h"

using namespace Kolvar;
using namespace KolvarTest;

namespace {

// Puts statues on the enemy side, releases single attacks and steps the frames by hand while a
// handler counts the hits on each unit. StartWith comes first, since it registers that handler;
// Release and Step follow, and then the counts are compared.
class Attacks : public BattleWorld {
  protected:
    // A battle with enemy statues at these places, through its set-up frame, counting hits.
    LogicGame* StartWith(const std::vector<Vec3>& statues) {
        std::string entries;
        for (const Vec3& p : statues)
            entries += (entries.empty() ? "" : ",") + Entry(kStatue, 0, p.x, p.y);
        LogicGame* game = BuildBattle(LevelJson({{entries}}));
        Step(2);
        ManagerEvent::RegEvent(EventGame::EVENT_HIT, EventHandler::Of(this, &Attacks::OnHit));
        return game;
    }
    void OnHit(const EventPayload& p) { ++hits[p.As<EventHitParams>().target]; }
    // The enemy statue standing at x (and y).
    static Unit* StatueAt(const LogicGame* game, float x, float y = 0) {
        // Compares current positions exactly and skips the core, so a statue that was moved is no
        // longer found at its old place; a test that moves one keeps its pointer from before.
        for (Unit* u : game->listEnemy)
            if (!u->core && u->gameObject()->LocalPosition().x == x &&
                u->gameObject()->LocalPosition().y == y)
                return u;
        return nullptr;
    }
    // Releases an attack of kind id at pos towards the enemy side.
    Attack* Release(LogicGame* game, int id, Vec3 pos, int value, Unit* target = nullptr) {
        AttackValue v;
        v.damage = [] { return 1; };
        v.value = value;
        v.target = target;
        game->CreateAttack(pos, id, v, game->listEnemy);
        // Returns the first active attack of this kind in the list, so with two of a kind in
        // flight it may be the older one; null when none is active.
        for (Attack* a : game->listAttack)
            if (a->id == id && a->gameObject()->activeSelf()) return a;
        return nullptr;
    }
    // Tests compare the whole map, so a hit on an unexpected unit fails too. Indexing adds a zero
    // entry for a unit not yet hit; count does not.
    std::map<Unit*, int> hits;
};

constexpr int kSlash = 1, kPot = 4, kArrow = 5;

TEST_F(Attacks, AMeleeAttackHitsUpToItsLimitInSideOrderCoreFirstThenEnds) {
    // The box at 780 reaches the statues at 760 and 790 but not the one at 300, so with a limit of
    // 1 the side's order decides who is hit.
    LogicGame* game = StartWith({{760, 0, 0}, {790, 10, 0}, {300, 0, 0}});
    Attack* one = Release(game, kSlash, {780, 0, 0}, 1);
    ASSERT_NE(one, nullptr);
    Step();
    EXPECT_FALSE(one->gameObject()->activeSelf());
    EXPECT_EQ(hits, (std::map<Unit*, int>{{game->coreEnemy, 1}}));

    hits.clear();
    Release(game, kSlash, {780, 0, 0}, 0);  // no limit
    Step();
    EXPECT_EQ(hits.size(), 3u) << "the core and both statues in the box";

    hits.clear();
    Attack* miss = Release(game, kSlash, {0, 0, 0}, 1);
    Step();
    EXPECT_TRUE(hits.empty());
    EXPECT_FALSE(miss->gameObject()->activeSelf()) << "a miss ends after one step too";
}

TEST_F(Attacks, AShotHitsEachUnitItPassesOnceUntilItsQuota) {
    LogicGame* game = StartWith({{100, 0, 0}, {200, 20, 0}, {300, 0, 0}});
    // The statues at 100 and 200 use up the quota of 2, so the one at 300 stays unhit.
    Attack* shot = Release(game, kArrow, {0, 0, 0}, 2);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->direction, 1);
    Step(60);
    EXPECT_FALSE(shot->gameObject()->activeSelf());
    EXPECT_EQ(hits, (std::map<Unit*, int>{{StatueAt(game, 100), 1}, {StatueAt(game, 200, 20), 1}}));

    // Without a limit it hits every one once (the box holds each for several frames) and the
    // core whatever its height, then ends beyond the field's edge.
    hits.clear();
    // Released before the low shot, so that Release cannot return that one instead. At height 400
    // it misses the statues and adds only to the core's count, making 2.
    Attack* through = Release(game, kArrow, {0, 400, 0}, 0);
    Release(game, kArrow, {0, 0, 0}, 0);
    // The cap of 600 frames ends the loop even if the shot never does.
    for (int i = 0; i < 600 && through->gameObject()->activeSelf(); ++i)
        Step();
    EXPECT_FALSE(through->gameObject()->activeSelf());
    EXPECT_GT(through->gameObject()->LocalPosition().x, Attack::kFieldEdge);
    EXPECT_EQ(hits, (std::map<Unit*, int>{{StatueAt(game, 100), 1},
                                          {StatueAt(game, 200, 20), 1},
                                          {StatueAt(game, 300), 1},
                                          {game->coreEnemy, 2}}));
}

TEST_F(Attacks, AShotThatMeetsMoreThanItsQuotaInOneFrameStillHitsAllOfThem) {
    LogicGame* game = StartWith(
        {{100, 0, 0}, {200, 0, 0}, {400, 0, 0}, {400, 10, 0}, {400, -10, 0}, {600, 0, 0}});
    // The statues at 100 and 200 take two of the three hits; the three at x 400 are met together,
    // which brings the total to 5.
    Attack* shot = Release(game, kArrow, {0, 0, 0}, 3);
    Step(60);
    EXPECT_FALSE(shot->gameObject()->activeSelf());
    EXPECT_EQ(shot->listGotHit.size(), 5u);
    EXPECT_EQ(hits.count(StatueAt(game, 600)), 0u);
}

TEST_F(Attacks, AShotNeverHitsTheSameUnitTwiceEvenWhenItComesBack) {
    LogicGame* game = StartWith({{100, 0, 0}});
    Unit* statue = StatueAt(game, 100);
    Attack* shot = Release(game, kArrow, {0, 0, 0}, 0);
    Step(15);
    // Without this first hit the unchanged count below would prove nothing.
    ASSERT_EQ(hits[statue], 1);
    statue->gameObject()->SetLocalPosition(shot->gameObject()->LocalPosition());
    Step(3);
    EXPECT_EQ(hits[statue], 1);
}

TEST_F(Attacks, ATossFliesToWhereItsTargetStoodAndHitsEverythingInItsEllipse) {
    LogicGame* game = StartWith({{400, 0, 0}, {450, 20, 0}, {400, 60, 0}});
    Unit* target = StatueAt(game, 400);
    Attack* toss = Release(game, kPot, {-600, 0, 0}, 0, target);
    ASSERT_NE(toss, nullptr);
    target->gameObject()->SetLocalPosition({500, 0, 0});  // walked away: the spot stays
    // From -600 to 400 is 1000 units, 2 s or 120 frames: 114 frames leave the toss 50 short, and
    // 12 more take it past its landing.
    Step(114);                                            // 1.9 s at 500 per second
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(toss->gameObject()->activeSelf());
    Step(12);
    EXPECT_FALSE(toss->gameObject()->activeSelf());
    EXPECT_NEAR(toss->gameObject()->LocalPosition().x, 400, 500.0f / 60) << "within a step";
    EXPECT_EQ(hits, (std::map<Unit*, int>{{StatueAt(game, 450, 20), 1}}))
        << "the unit inside the ellipse, not the chosen target that left nor one 60 above, "
           "which is within reach in x but outside the ellipse and does not end a toss "
           "without a limit";
}

TEST_F(Attacks, NoAttackIsCreatedWithoutASideToHit) {
    LogicGame* game = StartWith({});
    std::vector<Unit*> nobody;
    AttackValue v;
    v.damage = [] { return 1; };
    const size_t pool = game->listAttack.size();
    // Called directly because Release passes the enemy side, which holds the core even without
    // statues.
    game->CreateAttack({0, 0, 0}, kArrow, v, nobody);
    for (Attack* a : game->listAttack)
        EXPECT_FALSE(a->gameObject()->activeSelf());
    // Rules out an attack that was added to the pool but left inactive, which the loop above would
    // let through.
    EXPECT_EQ(game->listAttack.size(), pool);
}

}  // namespace
