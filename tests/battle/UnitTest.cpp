// Units: the idle wait and the charge, the three movement types, target choice, facing, the
// rolled reach, hits, critical hits and death.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "BattleWorld.h"
#include "battle/EventHitParams.h"
#include "services/events/EventGame.h"

using namespace Kolvar;
using namespace KolvarTest;

namespace {

// Plays small battles headless, each built from level entries by Start, and checks what the units
// do after a counted number of frames. A test finds its units in the two side lists, may set a
// clock, a position or health by hand to reach the state it needs, then steps and compares. Damage
// is seen through the hit event, which collects into one list shared by the whole fixture. Tests
// that loop over cases therefore empty that list, clear the listeners where they were registered,
// and destroy the battle and its field before the next case is built.
class Units : public BattleWorld {
  protected:
    // A battle whose first wave holds these entries, stepped through its set-up frame.
    LogicGame* Start(const std::string& entries) {
        // One frame has already been played when this returns, so a unit without an idle time has
        // made its first move by the time the test looks at it.
        LogicGame* game = BuildBattle(LevelJson({{entries}}));
        Step();
        return game;
    }
    static Vec3 At(const Unit* u) { return u->gameObject()->LocalPosition(); }
    // Every damage raised with "EVENT_HIT", in order.
    void ListenForHits() {
        // Register after the set-up, so that hits holds only the damage of the part under test.
        ManagerEvent::RegEvent(EventGame::EVENT_HIT, EventHandler::Of(this, &Units::OnHit));
    }
    void OnHit(const EventPayload& p) {
        const EventHitParams& hit = p.As<EventHitParams>();
        hits.push_back({hit.target, hit.damage});
    }
    std::vector<std::pair<Unit*, int>> hits;
};

TEST_F(Units, AnIdleUnitNeitherMovesNorChargesUntilItsIdleTimeHasPassed) {
    // The fifth argument of Entry picks the side (true is the enemy's) and the sixth is the idle
    // time in seconds, here 2. The two checks stand on either side of it, at 1.9 s and 2.5 s.
    LogicGame* game = Start(Entry(kWalker, 0, 300, 0, true, 2));
    Unit* walker = FindOn(game->listEnemy, kWalker);
    ASSERT_NE(walker, nullptr);
    RunUntil(game, 1.9f);
    EXPECT_EQ(At(walker).x, 300);
    EXPECT_EQ(walker->timerAttack, 0);
    RunUntil(game, 2.5f);
    // The enemy walks towards the allied core, so its x falls.
    EXPECT_LT(At(walker).x, 300);
    EXPECT_GT(walker->timerAttack, 0);
    EXPECT_EQ(walker->status, UnitStatus::MOVE);
}

TEST_F(Units, WithTheTimeScaleAtZeroNothingWaitsChargesOrWalks) {
    // One walker is still idle and the other already walks, so both the waiting clock and the
    // movement are seen to stop.
    LogicGame* game = Start(Entry(kWalker, 0, 300, 0, true, 0.5f) + "," + Entry(kWalker, 0, 0, 0));
    ManagerGame::TIME_SCALE = 0;
    const float timer = game->timer;
    std::vector<std::tuple<float, float, float>> before;
    // The snapshot is paired with the units by index, so it relies on listEnemy keeping its order
    // while time stands still. The comparison is exact on purpose: even a tiny step would count as
    // movement.
    for (Unit* u : game->listEnemy)
        before.emplace_back(At(u).x, u->timer, u->timerAttack);
    Step(120);
    EXPECT_EQ(game->timer, timer);
    for (size_t i = 0; i < game->listEnemy.size(); ++i) {
        const Unit* u = game->listEnemy[i];
        EXPECT_EQ(std::make_tuple(At(u).x, u->timer, u->timerAttack), before[i]);
    }
}

TEST_F(Units, AUnitTakenAgainFromThePoolStartsItsLifeWithFreshClocksAndNoTarget) {
    LogicGame* game = Start(Entry(kWalker, 0, 300, 0));
    Unit* walker = FindOn(game->listEnemy, kWalker);
    RunUntil(game, 1.5f);
    walker->attackingTarget = game->coreAlly;
    walker->gameObject()->SetActive(false);  // back in the pool, clocks run down
    // Without a clock that has really run, the zero expected after Init would prove nothing.
    ASSERT_GT(walker->timerAttack, 0);
    walker->gameObject()->SetLocalPosition({200, 0, 0});
    // The fourth argument is the opposing side's list, for this enemy the allies. Init alone must
    // wipe what the former life left: both clocks, the target and the status.
    walker->Init(1, 1, nullptr, game->listAlly, 2);
    EXPECT_EQ(walker->timer, 0);
    EXPECT_EQ(walker->timerAttack, 0);
    EXPECT_EQ(walker->attackingTarget, nullptr);
    EXPECT_EQ(walker->hp, 100);
    EXPECT_EQ(walker->status, UnitStatus::IDLE);
}

TEST_F(Units, ABlockerLinesUpWithASpottedOpponentAtHalfSpeedThenWalksAhead) {
    LogicGame* game = Start(Entry(kStatue, 0, 300, 120) + "," + Entry(kBlocker, 0, 0, 0, false));
    Unit* blocker = FindOn(game->listAlly, kBlocker);
    ASSERT_NE(blocker, nullptr);
    const float dt = 1.0f / 60;
    EXPECT_EQ(At(blocker).x, 0);
    // Start has played exactly one frame: a speed of 100 at half rate for 1/60 s gives about 0.83.
    // All of it goes into y, as x waits until the blocker has lined up.
    EXPECT_NEAR(At(blocker).y, 100 * dt * 0.5f, 1e-4);
    EXPECT_EQ(At(blocker).z, 0) << "depth stays";
    // Up to 50 below the statue, then ahead.
    for (int i = 0; i < 600 && At(blocker).y < 70; ++i)
        Step();
    // The statue stands at y 120, so the blocker stops sidestepping at 120 - 50 = 70. At 0.83 a
    // frame that takes about 84 frames; the limit of 600 only ends the loop if it never gets
    // there. The tolerance of 1 covers overshooting by one step.
    EXPECT_NEAR(At(blocker).y, 70, 1);
    EXPECT_EQ(At(blocker).x, 0);
    Step(10);
    EXPECT_GT(At(blocker).x, 0);
    EXPECT_NEAR(At(blocker).y, 70, 1);
}

TEST_F(Units, SpottingNeedsTheOpponentMoreAheadThanBeside) {
    struct Case {
        float x;
        bool spotted;
    };
    // The statue is 100 to the side both times. At 300 ahead it is spotted and the blocker
    // sidesteps; at 150 it is not and the blocker walks straight on, so being merely farther ahead
    // than beside is not enough.
    for (const Case& c : {Case{300, true}, Case{150, false}}) {
        SCOPED_TRACE(c.x);
        LogicGame* game =
            Start(Entry(kStatue, 0, c.x, 100) + "," + Entry(kBlocker, 0, 0, 0, false));
        Unit* blocker = FindOn(game->listAlly, kBlocker);
        EXPECT_EQ(At(blocker).y > 0, c.spotted);
        EXPECT_EQ(At(blocker).x > 0, !c.spotted);
        // Every case needs a battle of its own: the old one and its field go, and a frame passes
        // before the next Start.
        Platform::Destroy(game->gameObject());
        Platform::Destroy(field);
        Step();
    }
}

TEST_F(Units, ACoreRunnerWalksPastOpponentsAndAttacksOnlyTheCore) {
    // The statue stands 60 ahead of the runner, right on its way to the enemy core at x 800, so a
    // runner that stopped for units would be caught here.
    LogicGame* game = Start(Entry(kStatue, 0, 560, 0) + "," + Entry(kRunner, 0, 500, 0, false));
    Unit* runner = FindOn(game->listAlly, kRunner);
    Unit* statue = FindOn(game->listEnemy, kStatue);
    ListenForHits();
    RunUntil(game, 6);
    EXPECT_EQ(statue->hp, 100);
    EXPECT_LT(game->coreEnemy->hp, 1000);
    EXPECT_GE(At(runner).x, 800 - 100);
    // An empty list would let the loop below pass without checking a single target.
    ASSERT_FALSE(hits.empty());
    for (auto& [target, damage] : hits)
        EXPECT_EQ(target, game->coreEnemy);
}

TEST_F(Units, TheCoreWinsTheScanBehindIsNeverChosenAndOnlyCoresSkipTheVerticalTest) {
    struct Case {
        const char* what;
        Vec3 attacker, statue;
        bool hitsCore, hitsStatue;
    };
    // The enemy core is at x 800. In the first case it is 90 ahead and the statue only 40, yet the
    // core is hit, so the nearest target does not simply win. In the last case the core is 90
    // ahead and 100 off in y and is still hit, while a statue 100 off in y is not.
    for (const Case& c : {
             Case{"core and unit in reach", {710, 0, 0}, {750, 0, 0}, true, false},
             Case{"unit behind", {300, 0, 0}, {260, 0, 0}, false, false},
             Case{"unit in reach", {300, 0, 0}, {350, 20, 0}, false, true},
             Case{"unit 100 below the reach", {300, 0, 0}, {300, 100, 0}, false, false},
             Case{"core level in x, 100 off in y", {710, 100, 0}, {300, 0, 0}, true, false},
         }) {
        SCOPED_TRACE(c.what);
        hits.clear();
        LogicGame* game = Start(Entry(kStatue, 0, c.statue.x, c.statue.y) + "," +
                                Entry(kWalker, 0, c.attacker.x, c.attacker.y, false));
        Unit* statue = FindOn(game->listEnemy, kStatue);
        Unit* walker = FindOn(game->listAlly, kWalker);
        // A full attack clock lets the walker strike on the very next frame, so the case tests the
        // choice of target and not the charging.
        walker->timerAttack = 1;  // charged
        ListenForHits();
        Step();
        EXPECT_EQ(walker->status == UnitStatus::ATTACK, c.hitsCore || c.hitsStatue);
        // The status changes at once but the hit comes later in the attack, hence the further 20
        // frames before the hits are read.
        Step(20);
        bool core = false, unit = false;
        for (auto& [target, damage] : hits) {
            core |= target == game->coreEnemy;
            unit |= target == statue;
        }
        EXPECT_EQ(core, c.hitsCore);
        EXPECT_EQ(unit, c.hitsStatue);
        ManagerEvent::ClearEvent();
        Platform::Destroy(game->gameObject());
        Platform::Destroy(field);
        Step();
    }
}

TEST_F(Units, ATosserReachesUnitsByPlanarDistanceAndTheCoreByItsHorizontalGap) {
    struct Case {
        const char* what;
        Vec3 tosser, statue;
        bool attacks;
    };
    // 80 and 80 make a distance of 113.1, out of reach; 60 and 60 make 84.9, within it. The core
    // is about 506 away in the plane but only 80 across, and that gap alone counts.
    for (const Case& c : {Case{"unit 80 ahead and 80 up", {0, 0, 0}, {80, 80, 0}, false},
                          Case{"unit 60 ahead and 60 up", {0, 0, 0}, {60, 60, 0}, true},
                          Case{"core 80 ahead and 500 up", {720, -500, 0}, {0, 0, 0}, true}}) {
        SCOPED_TRACE(c.what);
        LogicGame* game = Start(Entry(kStatue, 0, c.statue.x, c.statue.y) + "," +
                                Entry(kTosser, 0, c.tosser.x, c.tosser.y, false));
        Unit* tosser = FindOn(game->listAlly, kTosser);
        tosser->timerAttack = 1;
        Step();
        EXPECT_EQ(tosser->status == UnitStatus::ATTACK, c.attacks);
        Platform::Destroy(game->gameObject());
        Platform::Destroy(field);
        Step();
    }
}

TEST_F(Units, AChargingUnitWithATargetStandsStillAndAStatueNeverActs) {
    // The walker has an enemy statue 50 ahead, in reach, but an attack clock that has barely
    // started. The second statue is on the allied side, far from everything.
    LogicGame* game = Start(Entry(kStatue, 0, 350, 0) + "," + Entry(kWalker, 0, 300, 0, false) +
                            "," + Entry(kStatue, 0, -300, 0, false));
    Unit* walker = FindOn(game->listAlly, kWalker);
    Step();
    EXPECT_EQ(At(walker).x, 300);
    EXPECT_EQ(walker->status, UnitStatus::IDLE) << "waiting for the charge changes nothing";
    Unit* statue = FindOn(game->listAlly, kStatue);
    Step(120);
    EXPECT_EQ(At(statue).x, -300);
    EXPECT_EQ(statue->status, UnitStatus::IDLE);
    EXPECT_GT(statue->timerAttack, 0) << "it still charges";
}

TEST_F(Units, UnitsFaceTheOpposingCoreAndKeepTheirFacingLevelWithIt) {
    LogicGame* game = Start(Entry(kStatue, 0, 300, 0) + "," + Entry(kStatue, 0, 0, 0, false));
    auto facing = [](const Unit* u) { return u->anim->gameObject()->LocalScale().x; };
    EXPECT_EQ(facing(FindOn(game->listEnemy, kStatue)), -1);
    Unit* ally = FindOn(game->listAlly, kStatue);
    EXPECT_EQ(facing(ally), 1);
    // At the core's own x there is no side to turn to. The scale is set to -1 first, because an
    // ally normally gets 1: only a kept facing can still read -1 after Init.
    ally->gameObject()->SetLocalPosition({800, 50, 50});  // level with the enemy core
    ally->anim->gameObject()->SetLocalScale({-1, 1, 1});
    ally->Init(1, 1, nullptr, game->listEnemy, 0);
    EXPECT_EQ(facing(ally), -1);
}

TEST_F(Units, StartingToWalkRollsAReachFromSeventyToAllOfTheAttackRange) {
    int low = 100, high = 0;
    // Each round builds a new battle, since the reach is rolled when a unit starts to walk. The
    // lowest and highest of the 20 rolls must stay within 70 to 100 and must differ.
    for (int i = 0; i < 20; ++i) {
        LogicGame* game = Start(Entry(kWalker, 0, 0, 0, false));
        Step();
        const int range = FindOn(game->listAlly, kWalker)->range;
        low = std::min(low, range);
        high = std::max(high, range);
        Platform::Destroy(game->gameObject());
        Platform::Destroy(field);
        Step();
    }
    EXPECT_GE(low, 70);
    EXPECT_LE(high, 100);
    EXPECT_LT(low, high) << "it is rolled";
}

TEST_F(Units, AHitLowersHealthToNoLessThanZeroAndAKillPlaysTheDeathThenFreesTheUnit) {
    struct Case {
        int hp, damage, left;
    };
    // More damage than health, exactly the health, and one less: the first two kill, the last
    // leaves 1.
    for (const Case& c : {Case{10, 25, 0}, Case{10, 10, 0}, Case{10, 9, 1}}) {
        SCOPED_TRACE(c.damage);
        hits.clear();
        LogicGame* game = Start(Entry(kStatue, 0, 300, 0));
        Step();  // the statue's skeleton is built
        ListenForHits();
        Unit* statue = FindOn(game->listEnemy, kStatue);
        statue->hp = c.hp;
        AttackValue value;
        // The damage is a function that is called for its value, not a stored number.
        value.damage = [&] { return c.damage; };
        statue->PlayGotHit(value);
        EXPECT_EQ(statue->hp, c.left);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].second, c.damage) << "the event carries the damage before clamping";
        if (c.left > 0) {
            // The hit reaction plays on track 1 over the idle animation on track 0; a death
            // replaces track 0 itself.
            EXPECT_EQ(statue->anim->AnimName(1), "get_hit_1");
            EXPECT_EQ(statue->anim->AnimName(0), "idle");
            Step(12);
            EXPECT_EQ(statue->anim->AnimName(1), "") << "the overlay clears itself";
        } else {
            EXPECT_EQ(statue->anim->AnimName(0), "dead_1");
            Step();
            // The wave brought only the statue, so this one entry is not it. The dead unit leaves
            // its side within a frame, but its object stays active until the death animation ends.
            // It is then switched off, not destroyed, which is why statue can still be read below.
            EXPECT_EQ(game->listEnemy.size(), 1u) << "removed from its side";
            EXPECT_TRUE(statue->gameObject()->activeSelf());
            Step(15);
            EXPECT_FALSE(statue->gameObject()->activeSelf()) << "free once the death has played";
        }
        ManagerEvent::ClearEvent();
        Platform::Destroy(game->gameObject());
        Platform::Destroy(field);
        Step();
    }
}

TEST_F(Units, ACriticalHitDoublesTheDamage) {
    for (const int kind : {kWalker, kCritter}) {
        SCOPED_TRACE(kind);
        hits.clear();
        LogicGame* game = Start(Entry(kStatue, 0, 350, 0) + "," + Entry(kind, 0, 300, 0, false));
        ListenForHits();
        RunUntil(game, 4.5f);
        // Several hits are needed because the loop checks each one: the critter must double every
        // time and the walker never.
        ASSERT_GE(hits.size(), 3u);
        for (auto& [target, damage] : hits)
            EXPECT_EQ(damage, kind == kCritter ? 20 : 10);
        ManagerEvent::ClearEvent();
        Platform::Destroy(game->gameObject());
        Platform::Destroy(field);
        Step();
    }
}

TEST_F(Units, HugeDamageAndCriticalHitsSaturateInsteadOfWrapping) {
    struct Case {
        int hp, damage, critRate;
        int dealt, left;
    };
    const int kMax = std::numeric_limits<int>::max();
    // Doubling 1 << 30 gives 2147483648, one more than an int holds, so kMax is dealt. Negative
    // damage adds health, and there the sum stops at kMax: 2147483647 + 1500000000 would not fit.
    // The lowest int doubled stays the lowest int.
    for (const Case& c :
         {Case{100000, 1 << 30, 100, kMax, 0}, Case{100000, 1500000000, 100, kMax, 0},
          Case{100000, 1 << 30, 0, 1 << 30, 0}, Case{kMax, -1500000000, 0, -1500000000, kMax},
          Case{kMax, std::numeric_limits<int>::min(), 100, std::numeric_limits<int>::min(),
               kMax}}) {
        SCOPED_TRACE(std::to_string(c.damage) + " crit " + std::to_string(c.critRate));
        hits.clear();
        LogicGame* game =
            Start(Entry(kStatue, 0, 300, 0) + "," + Entry(kCritter, 0, -300, 0, false));
        Step();
        ListenForHits();
        Unit* attacker = FindOn(game->listAlly, kCritter);
        Unit* target = FindOn(game->listEnemy, kStatue);
        // The row is shared table data, so the critical rate is changed in a copy and the attacker
        // pointed at it.
        UnitData row = *attacker->data;
        row.critRate = c.critRate;
        attacker->data = &row;
        attacker->damage = c.damage;
        target->hp = c.hp;
        AttackValue released;
        // Catches the attack as it is released instead of letting it fly, so the test can land it
        // on the target itself, exactly once.
        attacker->actAttack = [&](const Vec3&, int, const AttackValue& v, std::vector<Unit*>&) {
            released = v;
        };
        attacker->AttackEvent("attack");
        ASSERT_TRUE(released.damage);
        target->PlayGotHit(released);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].second, c.dealt);
        EXPECT_EQ(target->hp, c.left);
        // row dies with this round of the loop, so the attacker must be back on the table's row
        // before the battle is torn down.
        attacker->data = UnitData::GetData(kCritter);
        ManagerEvent::ClearEvent();
        Platform::Destroy(game->gameObject());
        Platform::Destroy(field);
        Step();
    }
}

}  // namespace
