// A unit's first frame: a unit taken from the pool is initialised, stepped and may be hit before
// its skeleton has had a frame of its own. Its animation requests and the callbacks set right
// after them must hold from that frame on, at every frame time from 1/120 s to 1 s.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BattleWorld.h"
#include "battle/EventHitParams.h"
#include "services/events/EventGame.h"

using namespace Kolvar;
using namespace KolvarTest;

namespace {

const float kFrameTimes[] = {1.0f / 120, 1.0f / 60, 0.1f, 0.5f, 1.0f};

class FirstFrame : public BattleWorld, public testing::WithParamInterface<float> {
  protected:
    FirstFrame() { backend.SetDt(GetParam()); }

    // A battle of one wave, stepped through its set-up frame.
    LogicGame* Start(const std::string& entries) {
        LogicGame* game = BuildBattle(LevelJson({{entries}}));
        Step();
        return game;
    }
    // A walker tapped out while another one lives: a new member of the pool, whose skeleton has
    // not had a frame yet.
    Unit* NewWalker(LogicGame* game) {
        game->OnClickSpawn(kWalker);
        const size_t members = game->listUnit.size();
        game->OnClickSpawn(kWalker);
        EXPECT_EQ(game->listUnit.size(), members + 1) << "a new member of the pool";
        return game->listAlly.back();
    }
    static void Hit(Unit* unit, int damage) {
        AttackValue value;
        value.damage = [damage] { return damage; };
        unit->PlayGotHit(value);
    }
    void ListenForHits() {
        ManagerEvent::RegEvent(EventGame::EVENT_HIT, EventHandler::Of(this, &FirstFrame::OnHit));
    }
    void OnHit(const EventPayload& p) { hitUnits.push_back(p.As<EventHitParams>().target); }
    int HitsOn(const Unit* unit) const {
        return static_cast<int>(std::count(hitUnits.begin(), hitUnits.end(), unit));
    }
    std::vector<Unit*> hitUnits;
};

TEST_P(FirstFrame, TwoWalkersSpawnedFaceToFaceBothRelease) {
    ListenForHits();
    LogicGame* game = Start(Entry(kWalker, 0, -30, 0, false) + "," + Entry(kWalker, 0, 30, 0));
    Unit* ally = FindOn(game->listAlly, kWalker);
    Unit* enemy = FindOn(game->listEnemy, kWalker);
    RunUntil(game, 10);
    EXPECT_GT(HitsOn(ally), 0) << "the enemy walker released";
    EXPECT_GT(HitsOn(enemy), 0) << "the allied walker released";
}

TEST_P(FirstFrame, AUnitKilledInItsSpawnFrameGoesBackToItsPool) {
    LogicGame* game = Start("");
    Unit* walker = NewWalker(game);
    Hit(walker, 1000);
    EXPECT_EQ(walker->anim->AnimName(0), "dead_1");
    RunUntil(game, game->timer + 2);
    EXPECT_FALSE(walker->gameObject()->activeSelf()) << "deactivated once the death has played";
    game->OnClickSpawn(kWalker);
    EXPECT_EQ(game->listAlly.back(), walker) << "taken again from the pool";
}

TEST_P(FirstFrame, AUnitHitInItsSpawnFrameKeepsItsMainAnimation) {
    LogicGame* game = Start("");
    Unit* walker = NewWalker(game);
    Hit(walker, 10);
    EXPECT_EQ(walker->anim->AnimName(1), "get_hit_1");
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_NE(walker->anim->AnimName(0), "") << "frame " << i;
    }
    RunUntil(game, game->timer + 1);
    EXPECT_EQ(walker->anim->AnimName(1), "") << "the overlay cleared itself";
    EXPECT_NE(walker->anim->AnimName(0), "");
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, FirstFrame, testing::ValuesIn(kFrameTimes),
                         [](const testing::TestParamInfo<float>& info) {
                             return "dt" + std::to_string(static_cast<int>(1000 * info.param)) +
                                    "ms";
                         });

}  // namespace
