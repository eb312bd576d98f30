// The battle flow: set-up, waves on one clock, spawn entries, taps, the end rule, test play and
// the hit answer.

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>

#include "BattleWorld.h"
#include "battle/EventHitParams.h"
#include "services/events/EventGame.h"

using namespace Kolvar;
using namespace KolvarTest;

namespace {

// Each case writes a small level text, has BuildBattle lay a LogicGame over it and then drives it
// with Step, whose first call runs the battle's set-up. Settings such as applyEnemyHP or the
// editor's test request must therefore be in place before that first Step. The checks read the
// battle's lists, clock and wave index directly, and some cases set a unit's health by hand to
// bring about a death without a fight. Cases that destroy a battle also destroy its field, a
// separate root object that holds the units.
class Flow : public BattleWorld {
  protected:
    // Counts the pool members in use. BuildBattle keeps the two cores out of listUnit, so a battle
    // that has placed nothing gives 0.
    int ActiveUnits(const LogicGame* game) const {
        int n = 0;
        for (const Unit* u : game->listUnit)
            n += u->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(Flow, AnEmptyFirstWaveLoadsTheNextInTheFirstFrameWithEqualTimesJoiningInReverse) {
    // Wave 0 has no entries and wave 1 has two that are both due at 0 s, so a single Step has to
    // pass over the first and place the second.
    LogicGame* game = BuildBattle(LevelJson(
        {{"", Entry(kStatue, 0, 500, 40) + "," + Entry(kWalker, 0, 400, -120, true, 5)}}));
    Step();
    ASSERT_TRUE(game->PLAYING);
    EXPECT_EQ(game->wave, 1);
    EXPECT_TRUE(game->listSpawn.empty());
    // The enemy core holds index 0, and the two entries follow it.
    ASSERT_EQ(game->listEnemy.size(), 3u);
    EXPECT_EQ(game->listEnemy[0], game->coreEnemy);
    // The later entry of the wave joins first.
    EXPECT_EQ(game->listEnemy[1]->id, kWalker);
    EXPECT_EQ(game->listEnemy[2]->id, kStatue);
    const Vec3 p = game->listEnemy[1]->gameObject()->LocalPosition();
    EXPECT_EQ(p.x, 400);
    EXPECT_EQ(p.y, -120);
    EXPECT_EQ(p.z, -120) << "depth equals height";
    EXPECT_EQ(game->listEnemy[1]->timeIdle, 5);
    // The target is the address of the opposing list itself, so units that join later are seen
    // without any update here.
    EXPECT_EQ(game->listEnemy[1]->listTarget, &game->listAlly);
}

TEST_F(Flow, TheClockRunsAcrossWavesAndOnlyTheEnemySideHoldsTheNextWaveBack) {
    // One level of two waves: an enemy and an allied statue at 0 s, then entries at 1.5 s and 8 s.
    // Statues neither move nor attack, so nobody dies unless the case makes it happen.
    LogicGame* game =
        BuildBattle(LevelJson({{Entry(kStatue, 0, 500, 0) + "," + Entry(kStatue, 0, -500, 0, false),
                                Entry(kStatue, 1.5f, 300, 0) + "," + Entry(kStatue, 8, 200, 0)}}));
    // At 3 s the 1.5 s entry is already overdue on the clock, yet its wave must not have loaded.
    RunUntil(game, 3);
    EXPECT_EQ(game->wave, 0) << "an enemy is still alive";
    Unit* enemy = FindOn(game->listEnemy, kStatue);
    ASSERT_NE(enemy, nullptr);
    // The removal and the next wave take one frame each: the first Step only shortens the enemy
    // list, the second finds just the core there and loads wave 1.
    enemy->hp = 0;
    Step();  // removed
    EXPECT_EQ(game->listEnemy.size(), 1u);
    Step();  // the allied statue does not hold the wave back
    EXPECT_EQ(game->wave, 1);
    ASSERT_EQ(game->listEnemy.size(), 2u) << "the entry at 1.5 s was due when its wave loaded";
    EXPECT_EQ(game->listEnemy[1]->gameObject()->LocalPosition().x, 300);
    // The clock does not restart with the wave. At a little over 3 s the entry at 1.5 s joins at
    // once, while the one at 8 s stays in the list.
    ASSERT_EQ(game->listSpawn.size(), 1u);
    EXPECT_EQ(game->listSpawn[0]->timeAppear, 8);
    EXPECT_EQ(game->listAlly.size(), 2u);
}

TEST_F(Flow, ADueEntryThatIsNotAUnitIsDroppedSoTheNextWaveStillLoads) {
    // Type 0 marks the first wave's only entry as something other than a unit. If it stayed in
    // listSpawn, the wave would never count as finished.
    LogicGame* game = BuildBattle(
        LevelJson({{Entry(kStatue, 0, 500, 0, true, 0, /*type*/ 0), Entry(kStatue, 0, 300, 0)}}));
    Step();
    EXPECT_TRUE(game->listSpawn.empty());
    EXPECT_EQ(ActiveUnits(game), 0) << "a scene object places nothing";
    Step();
    EXPECT_EQ(game->wave, 1);
    EXPECT_EQ(game->listEnemy.size(), 2u);
}

TEST_F(Flow, ATapPlacesAnAlliedUnitBesideTheAlliedCoreOnlyWhileTheBattlePlays) {
    LogicGame* game = BuildBattle(LevelJson({{""}}));
    // Before the set-up even the allied core is missing from listAlly, so the list must be wholly
    // empty.
    game->OnClickSpawn(kStatue);  // before the set-up
    EXPECT_TRUE(game->listAlly.empty());
    Step();
    for (int i = 0; i < 40; ++i)
        game->OnClickSpawn(kStatue);
    // The core plus 40 taps make 41. The loop below starts at 1 to skip the core.
    ASSERT_EQ(game->listAlly.size(), 41u);
    for (size_t i = 1; i < game->listAlly.size(); ++i) {
        const Vec3 p = game->listAlly[i]->gameObject()->LocalPosition();
        // The allied core stands at -800, so a tapped unit appears 50 in front of it. Its row may
        // be -300 but not 300.
        EXPECT_EQ(p.x, -750);
        EXPECT_GE(p.y, -300);
        EXPECT_LT(p.y, 300);
        EXPECT_EQ(p.z, p.y);
        EXPECT_EQ(game->listAlly[i]->listTarget, &game->listEnemy);
    }
    game->OnWin();
    game->OnClickSpawn(kStatue);
    EXPECT_EQ(game->listAlly.size(), 41u) << "a stopped battle takes no taps";
}

// A drop sends the unit at the row the finger let go at, whole rows inside the tap band.
TEST_F(Flow, ADropPlacesTheUnitAtItsRowBroughtIntoTheTapBand) {
    LogicGame* game = BuildBattle(LevelJson({{""}}));
    game->OnDropSpawn(kStatue, 10);  // before the set-up
    EXPECT_TRUE(game->listAlly.empty());
    Step();
    // Fractions are cut off, not rounded: 120.6 gives 120 and 299.5 gives 299. The upper end is
    // exclusive, so 300 also becomes 299. NaN compares false with both limits, so it needs an
    // answer of its own, row 0.
    const struct {
        float row, placed;
    } cases[] = {{120.6f, 120}, {-300, -300}, {299.5f, 299},     {300, 299},
                 {-900, -300},  {5000, 299},  {std::nanf(""), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        game->OnDropSpawn(kStatue, c.row);
        const Vec3 p = game->listAlly.back()->gameObject()->LocalPosition();
        EXPECT_EQ(p.x, -750);
        EXPECT_EQ(p.y, c.placed);
        EXPECT_EQ(p.z, p.y);
    }
    EXPECT_EQ(game->listAlly.size(), 1 + std::size(cases));
    game->OnLose();
    game->OnDropSpawn(kStatue, 0);
    EXPECT_EQ(game->listAlly.size(), 1 + std::size(cases)) << "a stopped battle takes no drops";
}

// The campaign's battle gives the enemy core the level's health figure; the battle's own rule
// keeps the core's record, and so does a level whose figure is not above 0.
TEST_F(Flow, TheLevelsEnemyHealthIsTheEnemyCoresOnlyWhenTheCampaignAppliesIt) {
    for (const bool apply : {false, true}) {
        for (const char* figure : {"10000", "0"}) {
            SCOPED_TRACE(std::string(apply ? "applied, " : "not applied, ") + figure);
            std::string levels = LevelJson({{""}});
            // LevelJson writes 10000 as the level's enemyHP, and this swaps that figure in the
            // text before the file is written.
            levels.replace(levels.find("10000"), 5, figure);
            LogicGame* game = BuildBattle(levels);
            game->applyEnemyHP = apply;
            Step();
            const int record = game->coreEnemy->data->hp;
            // The test table gives the core 1000, so only the applied 10000 changes it; an applied
            // 0 falls back to the record.
            const int want = apply && std::string(figure) != "0" ? 10000 : record;
            EXPECT_EQ(game->coreEnemy->maxHP, want);
            EXPECT_EQ(game->coreEnemy->hp, want);
            EXPECT_EQ(game->coreAlly->maxHP, game->coreAlly->data->hp)
                << "the allied core keeps its own";
        }
    }
}

TEST_F(Flow, EveryUnitKnowsItsSideFromTheCoreItMarchesOn) {
    // The units come by three ways: the cores from the set-up, one statue a side from the level,
    // and one ally from a tap. Each must report the right side.
    LogicGame* game = BuildBattle(
        LevelJson({{Entry(kStatue, 0, 500, 0) + "," + Entry(kStatue, 0, -500, 0, false)}}));
    Step();
    game->OnClickSpawn(kStatue);
    ASSERT_EQ(game->listAlly.size(), 3u);
    ASSERT_EQ(game->listEnemy.size(), 2u);
    for (const Unit* u : game->listAlly)
        EXPECT_FALSE(u->IsEnemy()) << u->id;
    for (const Unit* u : game->listEnemy)
        EXPECT_TRUE(u->IsEnemy()) << u->id;
}

TEST_F(Flow, TheBattleStopsAtTheEndOfTheFrameInWhichACoreFalls) {
    for (const bool enemyCore : {true, false}) {
        SCOPED_TRACE(enemyCore ? "enemy core" : "allied core");
        LogicGame* game = BuildBattle(
            LevelJson({{Entry(kWalker, 0, 400, 0) + "," + Entry(kWalker, 0, -400, 0, false)}}));
        // After half a second the walkers, at speed 60, have come from 400 to about 370 on either
        // side, far outside their reach of 100. They are still marching when the core falls.
        RunUntil(game, 0.5f);
        (enemyCore ? game->coreEnemy : game->coreAlly)->hp = 0;
        Unit* walker = FindOn(game->listEnemy, kWalker);
        ASSERT_NE(walker, nullptr);
        const float x = walker->gameObject()->LocalPosition().x;
        Step();
        EXPECT_FALSE(game->PLAYING);
        // The enemy marches towards smaller x. A smaller x after the same Step that cleared
        // PLAYING shows that the units moved before the battle stopped.
        EXPECT_LT(walker->gameObject()->LocalPosition().x, x) << "that frame's unit step ran";
        const float stoppedAt = game->timer, stoppedX = walker->gameObject()->LocalPosition().x;
        Step(30);
        EXPECT_EQ(game->timer, stoppedAt);
        EXPECT_EQ(walker->gameObject()->LocalPosition().x, stoppedX);
        // Both root objects have to go, and the Step lets the destruction take effect before the
        // next pass builds its own battle.
        Platform::Destroy(game->gameObject());
        Platform::Destroy(field);
        Step();
    }
}

TEST_F(Flow, ATestPlayTakesTheEditorsFileLevelAndWaveAndClearsTheRequest) {
    std::vector<std::string> waves = {"", "", "", Entry(kRunner, 0, 600, 50)};
    LogicGame* game = BuildBattle(LevelJson({{""}, {""}, waves}));
    // The battle's own path leads nowhere, so the set-up can only succeed by reading
    // EditorLoadPath.
    game->LOAD_PATH = (dir / "missing.json").string();
    ManagerScene::IsTest = true;
    ManagerScene::Level = 2;
    ManagerScene::Wave = 3;
    ManagerScene::EditorLoadPath = levelFile;
    Step();
    ASSERT_TRUE(game->PLAYING);
    EXPECT_FALSE(ManagerScene::IsTest);
    // The start is at index 3, the last of the level's four waves, and the three empty ones before
    // it are not played.
    EXPECT_EQ(game->wave, 3);
    EXPECT_EQ(game->level.listWave.size(), 4u);
    EXPECT_NE(FindOn(game->listEnemy, kRunner), nullptr);
}

TEST_F(Flow, ALevelOrWaveTheFileDoesNotHoldStopsTheSetUpNamingTheIndexAndTheCount) {
    struct Case {
        bool test;
        int level, wave;
        const char* says;
    };
    // The file holds two levels, and level 1 holds two waves. The cases are one index past the
    // levels, a negative one, and wave 2, which is one past the last wave.
    for (const Case& c : {Case{true, 3, 0, "level index 3 is not in"},
                          Case{true, -1, 0, "level index -1 is not in"},
                          Case{true, 1, 2, "wave index 2 is not in level 1"}}) {
        SCOPED_TRACE(c.says);
        logs.clear();
        LogicGame* game = BuildBattle(LevelJson({{""}, {"", ""}}));
        SaveData::Instance().lv = c.test ? 0 : c.level;
        ManagerScene::IsTest = c.test;
        ManagerScene::Level = c.level;
        ManagerScene::Wave = c.wave;
        ManagerScene::EditorLoadPath = levelFile;
        // Two frames but a single logged exception: a set-up that failed is not tried again in the
        // next frame.
        Step(2);
        EXPECT_FALSE(game->PLAYING);
        EXPECT_EQ(game->timer, 0);
        ASSERT_EQ(CountLogs(Platform::LogType::Exception), 1);
        const std::string& message = logs.back().message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        // Only the wave case has a nonzero wave, so this picks which count the message must name.
        EXPECT_NE(message.find(c.test && c.wave ? "holds 2 waves" : "holds 2 levels"),
                  std::string::npos)
            << message;
        Platform::Destroy(game->gameObject());
        Platform::Destroy(field);
        Step();
    }
    SaveData::Instance().lv = 0;
}

TEST_F(Flow, AMissingOrUnreadableLevelFileLeavesTheBattleUnplayed) {
    for (const char* text : {"", "not json"}) {
        SCOPED_TRACE(text);
        // The log would otherwise still hold the exception of the previous pass, and the count of
        // 1 below would fail.
        logs.clear();
        LogicGame* game = BuildBattle(text);
        // The empty text stands for the missing file: BuildBattle has written it, but the path is
        // turned to a name that does not exist. The other pass reads its broken text.
        if (!*text) game->LOAD_PATH = (dir / "absent.json").string();
        Step();
        EXPECT_FALSE(game->PLAYING);
        EXPECT_EQ(CountLogs(Platform::LogType::Exception), 1);
        Platform::Destroy(game->gameObject());
        Platform::Destroy(field);
        Step();
    }
}

TEST_F(Flow, TheHitHandlerLeavesTheBusWithTheBattleSoALaterBattleIsAnsweredOnce) {
    // Counts the handlers registered for hits, looking at the bus itself and not at the effects of
    // an event.
    auto hitRegistrations = [] {
        int n = 0;
        for (const EventObject& e : ManagerEvent::Registrations())
            n += e.cmd == EventGame::EVENT_HIT;
        return n;
    };
    LogicGame* first = BuildBattle(LevelJson({{""}}));
    Step();
    EXPECT_EQ(hitRegistrations(), 1);
    Platform::Destroy(first->gameObject());
    Platform::Destroy(field);
    Step();
    EXPECT_EQ(hitRegistrations(), 0);

    LogicGame* second = BuildBattle(LevelJson({{Entry(kStatue, 0, 300, 0)}}));
    Step();
    EXPECT_EQ(hitRegistrations(), 1);
    Unit* statue = FindOn(second->listEnemy, kStatue);
    ASSERT_NE(statue, nullptr);
    AttackValue value;
    value.damage = [] { return 10; };
    // The hit is given directly, with no attacker, so what appears comes from the handler alone.
    statue->PlayGotHit(value);
    EXPECT_EQ(second->listHPBar.size(), 1u) << "one answer, one bar";
    // Each pool began with one member. A second answer to the same hit would need another number
    // while the first still shows, and the pool would grow to 2.
    EXPECT_EQ(second->listHPLoss.size(), 1u);
}

TEST_F(Flow, AHitShowsTheBarOverTheUnitAndTheNumberWithinTwentyOfIt) {
    LogicGame* game = BuildBattle(LevelJson({{Entry(kStatue, 0, 300, -40)}}));
    Step();
    Unit* statue = FindOn(game->listEnemy, kStatue);
    ASSERT_NE(statue, nullptr);
    AttackValue value;
    value.damage = [] { return 25; };
    for (int i = 0; i < 30; ++i) {
        // Health is filled up before each hit. At 25 a hit the statue would otherwise be dead
        // after four, and the remaining hits would not land on a living unit.
        statue->hp = 100;
        statue->PlayGotHit(value);
        for (HPLoss* number : game->listHPLoss) {
            // Only numbers shown by this hit are measured; those whose timer has run belong to
            // earlier hits, and idle ones show nothing.
            if (!number->gameObject()->activeSelf() || number->timer > 0) continue;
            const Vec3 p = number->gameObject()->Position();
            EXPECT_LE(std::abs(p.x - 300), 20);
            EXPECT_LE(std::abs(p.y + 40), 20);
            EXPECT_EQ(p.z, -40) << "never offset in depth";
            EXPECT_EQ(number->txt->text, "-25");
        }
        Step();
    }
    // Thirty hits on one unit share one bar, while each hit needs its own number.
    ASSERT_EQ(game->listHPBar.size(), 1u);
    EXPECT_TRUE(game->listHPBar[0]->gameObject()->activeSelf());
    EXPECT_EQ(game->listHPBar[0]->target, statue);
    EXPECT_GT(game->listHPLoss.size(), 1u) << "numbers of hits within a second overlap";
}

}  // namespace
