// A raise of the event bus with 1 and 100 registrations of the raised name.

#include <benchmark/benchmark.h>

#include <vector>

#include "services/events/ManagerEvent.h"
#include "support/CountingAllocator.h"

namespace {

struct Counter {
    long hits = 0;
    // Does next to nothing, so that the time measured is the bus's own.
    void OnHit(const Kolvar::EventPayload&) { ++hits; }
};

void BM_EventRaise(benchmark::State& state) {
    using Kolvar::ManagerEvent;
    ManagerEvent::ClearEvent();
    // Sized before registering, since the handlers hold the addresses of its elements.
    std::vector<Counter> counters(static_cast<size_t>(state.range(0)));
    for (auto& c : counters)
        ManagerEvent::RegEvent("EVENT_HIT", Kolvar::EventHandler::Of(&c, &Counter::OnHit));
    int damage = 1;
    const long before = KolvarTest::AllocationCount().load();
    for (auto _ : state)
        ManagerEvent::RaiseEvent("EVENT_HIT", &damage);
    state.counters["allocs_per_raise"] =
        benchmark::Counter(static_cast<double>(KolvarTest::AllocationCount().load() - before) /
                           static_cast<double>(state.iterations()));
    // An item is one handler call: 1000 raises with 100 registrations make 100000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Drops the handlers before the counters they point to are destroyed.
    ManagerEvent::ClearEvent();
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(100);

}  // namespace
