// The battle's indicators: health bars, damage numbers and spawn buttons.

#include <gtest/gtest.h>

#include "BattleWorld.h"

using namespace Kolvar;
using namespace KolvarTest;

namespace {

// Hits units and clicks a button in a small battle, then reads the indicators straight from the
// game's lists. The set-up places one statue for each side, 300 either side of the middle, and
// steps one frame so that both exist before a test looks for them. The shared hit deals 20 to
// statues with 100 health, so one hit leaves a bar at 0.8 and two leave it at 0.6.
class Hud : public BattleWorld {
  protected:
    LogicGame* game = nullptr;
    void SetUp() override {
        game = BuildBattle(
            LevelJson({{Entry(kStatue, 0, 300, 0) + "," + Entry(kStatue, 0, -300, 0, false)}}));
        Step();
        hit.damage = [] { return 20; };
    }
    AttackValue hit;
};

TEST_F(Hud, OneBarPerUnitGlidesOnAFurtherHitAndHidesThreeSecondsAfterTheLast) {
    Unit* statue = FindOn(game->listEnemy, kStatue);
    statue->PlayGotHit(hit);
    HPBar* bar = game->listHPBar[0];
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(bar->progressImage->currentValue, 0.8f) << "a new bar jumps";
    RunUntil(game, 2);
    statue->PlayGotHit(hit);
    EXPECT_EQ(game->listHPBar.size(), 1u);
    EXPECT_FLOAT_EQ(bar->progressImage->targetValue, 0.6f);
    EXPECT_FLOAT_EQ(bar->progressImage->currentValue, 0.8f) << "a showing bar glides";
    // The three seconds count from this second hit, made about two seconds into the battle. Had
    // the first hit's time been kept, the bar would be gone well before the check at 2.9.
    const float second = game->timer;
    RunUntil(game, second + 2.9f);
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    RunUntil(game, second + 3.1f);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
}

TEST_F(Hud, BarsOfTwoUnitsFollowTheirOwnUnits) {
    Unit* enemy = FindOn(game->listEnemy, kStatue);
    Unit* ally = FindOn(game->listAlly, kStatue);
    enemy->PlayGotHit(hit);
    ally->PlayGotHit(hit);
    ASSERT_EQ(game->listHPBar.size(), 2u);
    ally->gameObject()->SetLocalPosition({-250, 40, 40});
    // Bars catch up with their units during a frame, so the moved ally needs one step before the
    // positions are compared.
    Step();
    for (HPBar* bar : game->listHPBar)
        EXPECT_EQ(bar->gameObject()->Position(), bar->target->gameObject()->Position());
    EXPECT_NE(game->listHPBar[0]->target, game->listHPBar[1]->target);
}

TEST_F(Hud, ANumberShowsMinusTheDamageRisesOneUnitAFrameAndLastsOneSecond) {
    HPLoss* number = game->listHPLoss[0];
    number->gameObject()->SetLocalPosition({0, 0, 0});
    number->Show(0);
    EXPECT_EQ(number->txt->text, "-0");
    // Sixty frames of 1/60 s make exactly one second, at which the number still shows; the next
    // frame hides it.
    Step(60);
    EXPECT_TRUE(number->gameObject()->activeSelf());
    EXPECT_EQ(number->gameObject()->LocalPosition().y, 60);
    Step();
    EXPECT_FALSE(number->gameObject()->activeSelf());

    // Held game time: the number stays and keeps rising.
    number->gameObject()->SetLocalPosition({0, 0, 0});
    number->Show(1234567);
    EXPECT_EQ(number->txt->text, "-1234567");
    // The lifetime runs on scaled game time and the rise on frames, so at scale 0 the number
    // outlives its second and still climbs 120 in 120 frames.
    ManagerGame::TIME_SCALE = 0;
    Step(120);
    EXPECT_TRUE(number->gameObject()->activeSelf());
    EXPECT_EQ(number->gameObject()->LocalPosition().y, 120);
}

TEST_F(Hud, ASpawnButtonCallsItsCallbackWithItsKindAndWithoutOneDoesNothing) {
    BtnSpawn* button = game->listBtnSpawn[0];
    EXPECT_TRUE(button->gameObject()->activeSelf());
    EXPECT_EQ(button->id, kWalker) << "the first kind of the pool";
    EXPECT_EQ(game->listBtnSpawn.size(), 7u) << "one per kind that is not a core";
    const size_t allies = game->listAlly.size();
    button->OnClickSpawn();
    EXPECT_EQ(game->listAlly.size(), allies + 1);
    EXPECT_EQ(game->listAlly.back()->id, kWalker);
    // Init replaces the callback that the battle installed, so the same click now has nothing to
    // call.
    button->Init(kWalker, nullptr);
    button->OnClickSpawn();
    EXPECT_EQ(game->listAlly.size(), allies + 1);
}

}  // namespace
