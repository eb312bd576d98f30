// The level sim's "passed": an enemy unit counts when it reaches the allied core after walking
// past an allied unit within attack reach in y, neither having attacked the other.

#include <gtest/gtest.h>

#include "battle/BattleWorld.h"
#include "tools/SimBattlePasses.h"

using namespace Kolvar;
using namespace KolvarTest;

namespace {

class Passes : public BattleWorld {};

TEST_F(Passes, AnEnemyCountsOnlyWhenItWalkedPastAnAllyWithinReachUnengaged) {
    const struct {
        const char* what;
        int enemy;
        float allyRow;
        int passed;
    } cases[] = {
        {"a rider past a statue in its row", kRunner, 0, 1},
        {"a rider past a statue out of reach in y", kRunner, 200, 0},
        {"a walker that cuts the statue down on its way", kWalker, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogicGame* game = BuildBattle(LevelJson(
            {{Entry(c.enemy, 0, 500, 0) + "," + Entry(kStatue, 0, -500, c.allyRow, false)}}));
        SimBattlePasses passes;
        game->trace = &passes;
        Step();  // the set-up
        ASSERT_TRUE(game->PLAYING);
        for (int i = 0; i < 60 * 40 && game->PLAYING; ++i) {
            Step();
            passes.AfterFrame(*game);
        }
        game->trace = nullptr;
        EXPECT_EQ(passes.EnemyUnits(), 1);
        EXPECT_EQ(passes.Passed(), c.passed);
        EXPECT_LT(game->coreAlly->hp, game->coreAlly->maxHP) << "the enemy reached the core";
    }
}

}  // namespace
