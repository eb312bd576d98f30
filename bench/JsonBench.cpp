// Reading JSON text whose one object holds many keys the records do not know: the time per key
// stays flat as the object grows (the ordered map's own search made it grow with the count:
// 40,000 keys took 1.2 s, 500,000 over a minute).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/json/JsonRecord.h"

namespace {

void BM_ParseObjectOfUnknownKeys(benchmark::State& state) {
    const auto keys = static_cast<size_t>(state.range(0));
    std::string text = "[{\"enemyHP\":1";
    for (size_t i = 0; i < keys; ++i)
        text += ",\"unknown" + std::to_string(i) + "\":" + std::to_string(i);
    text += "}]";
    for (auto _ : state)
        benchmark::DoNotOptimize(Platform::Json::Parse(text));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseObjectOfUnknownKeys)
    ->RangeMultiplier(8)
    ->Range(1000, 512000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
