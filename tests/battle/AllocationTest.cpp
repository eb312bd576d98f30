// Heap allocations on the battle's hot paths: the distance tests never allocate, the pools only
// when they grow, and a raise of the event bus not at all.

#include <gtest/gtest.h>

#include "battle/LogicAPI.h"
#include "services/events/ManagerEvent.h"
#include "support/CountingAllocator.h"
#include "support/EngineFixture.h"
#include "util/Ez.h"

KOLVAR_DEFINE_COUNTING_ALLOCATOR()

using namespace Kolvar;
using Platform::ComponentBase;

namespace {

struct Fighter : ComponentBase<Fighter> {
    int id = 0;
    int hits = 0;
    void OnHit(const EventPayload& p) { hits += p.As<int>(); }
};

class Allocations : public KolvarTest::EngineFixture {};

TEST_F(Allocations, HotPathsAllocateNothingOnceThePoolsHaveGrown) {
    GameObject* field = Make("Field");
    std::vector<Fighter*> pool;
    for (int i = 0; i < 4; ++i) {
        auto* f = Make("U", field)->AddComponent<Fighter>();
        f->id = i % 2;
        f->gameObject()->SetActive(false);
        pool.push_back(f);
    }
    ManagerEvent::ClearEvent();
    ManagerEvent::RegEvent("EVENT_HIT", EventHandler::Of(pool[0], &Fighter::OnHit));
    Step();  // first frame: the engine's own lists grow here

    const long before = KolvarTest::AllocationCount().load();
    bool any = false;
    int damage = 3;
    for (int round = 0; round < 100; ++round) {
        Fighter* a = LogicAPI::GetClone(pool, 0);
        Fighter* b = LogicAPI::GetClone(pool, 1);
        any |= Ez::OnDistance(a, b, 10) || Ez::OutDistance(a, b, 10) ||
               Ez::OnEllipse(a, b, 100, 50) || LogicAPI::OutDistanceX(a, b, 5) ||
               LogicAPI::OutDistanceY(a, b, 5);
        ManagerEvent::RaiseEvent("EVENT_HIT", &damage);
        Ez::Refresh(pool);
        Step();
    }
    EXPECT_EQ(KolvarTest::AllocationCount().load() - before, 0);
    (void)any;
    EXPECT_EQ(pool[0]->hits, 300);

    // Growing the pool allocates: a new member is a new object.
    Ez::GetClone(pool);
    Ez::GetClone(pool);
    Ez::GetClone(pool);
    Ez::GetClone(pool);
    const long beforeGrow = KolvarTest::AllocationCount().load();
    Ez::GetClone(pool);
    EXPECT_GT(KolvarTest::AllocationCount().load() - beforeGrow, 0);
    ManagerEvent::ClearEvent();
}

}  // namespace
