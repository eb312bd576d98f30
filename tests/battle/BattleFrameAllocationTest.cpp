// A battle frame allocates nothing once the pools have grown. The shipped battle screen plays
// level 0 with a tap every two seconds, five times over on the same objects (the battle set up
// again after each end): the first play grows the pools and lets every object that comes with
// them start. From the second play on, every frame in which no pool grew, in it or in the frame
// before (a new member starts in the frame after it was made), is counted: a new member's
// animation state has its room from the start, so its first life allocates nothing either.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "app/BattleScreen.h"
#include "battle/LogicGame.h"
#include "data/AttackData.h"
#include "data/LevelFile.h"
#include "data/UnitData.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "services/audio/ManagerAudio.h"
#include "services/events/ManagerEvent.h"
#include "services/storage/SaveData.h"
#include "support/CountingAllocator.h"
#include "support/EngineFixture.h"

// The nothrow forms of the counting operator new of this executable (the plain forms are in
// AllocationTest.cpp): the standard library's temporary buffers (stable_sort, used by the
// skeleton reader) take those, and a sanitizer build checks that each allocation is freed by
// its own kind.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    KolvarTest::AllocationCount().fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept {
    return operator new(n, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

using namespace Kolvar;

namespace {

// Frames after a pool grew in which its new member still sets itself up: it starts in the next.
constexpr int kSettle = 1;
// Plays of the battle; every one after the first is counted.
constexpr int kPlays = 5;
constexpr int kFirstCounted = 1;

class BattleFrames : public KolvarTest::EngineFixture {
  protected:
    BattleFrames() {
        Platform::Resources::SetRoot("");
        UnitData::Unload();
        AttackData::Unload();
        ManagerEvent::ClearEvent();
        SaveData::Instance().lv = 0;
    }
    ~BattleFrames() override { ManagerEvent::ClearEvent(); }

    // The battle's pools and the sound channel's: a clash of many units plays more sounds at
    // once than any frame before it did, and the channel grows a source for it.
    static size_t PoolSizes(const LogicGame& g) {
        const ManagerAudio* audio = ManagerAudio::Instance;
        return g.listUnit.size() + g.listAttack.size() + g.listHPBar.size() + g.listHPLoss.size() +
               g.listBtnSpawn.size() +
               (audio ? audio->listSound.size() + audio->listMusic.size() : 0);
    }

    // Sets the battle up again on the same objects, as a fresh battle component would be.
    static void Replay(LogicGame& game) {
        ManagerEvent::ClearEvent();
        game.listAlly.clear();
        game.listEnemy.clear();
        game.timer = 0;
        game.frame = 0;
        game.OnStart();
    }
};

TEST_F(BattleFrames, AFrameInWhichNoPoolGrewAllocatesNothing) {
    BuildBattleScreen(scene(), ShippedLevelFile());
    LogicGame* game = FindBattle(scene());
    ASSERT_NE(game, nullptr);
    const int kinds[] = {1, 2, 1, 3};
    int frames = 0, quiet = 0;
    long quietAllocations = 0;
    for (int play = 0; play < kPlays; ++play) {
        Platform::Random::InitState(7);
        if (play == 0)
            Step();
        else
            Replay(*game);
        ASSERT_TRUE(game->PLAYING);
        const bool counted = play >= kFirstCounted;
        size_t sizes = PoolSizes(*game);
        int sinceGrowth = 0, taps = 0;
        for (int f = 0; f < 60 * 120 && game->PLAYING; ++f) {
            const long before = KolvarTest::AllocationCount().load();
            if (f % 120 == 60) game->OnClickSpawn(kinds[taps++ % std::size(kinds)]);
            Step();
            const long allocated = KolvarTest::AllocationCount().load() - before;
            const size_t now = PoolSizes(*game);
            sinceGrowth = now != sizes ? 0 : sinceGrowth + 1;
            sizes = now;
            if (!counted) continue;
            ++frames;
            if (sinceGrowth > kSettle) {
                ++quiet;
                quietAllocations += allocated;
                EXPECT_EQ(allocated, 0) << "frame " << f << " at " << game->timer << " s";
            }
        }
    }
    std::printf("counted %d of %d frames of plays %d to %d\n", quiet, frames, kFirstCounted + 1,
                kPlays);
    EXPECT_EQ(quietAllocations, 0);
    EXPECT_GT(quiet, frames * 3 / 4) << quiet << " of " << frames << " frames";
}

}  // namespace
