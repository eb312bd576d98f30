// The benchmark suite's entry point. Run it with
//   build/release/bench/kolvar_bench --benchmark_format=json > bench.json
// Allocation figures come from the counting allocator defined here for the whole suite.

#include <benchmark/benchmark.h>

#include "platform/engine/Log.h"
#include "support/CountingAllocator.h"

KOLVAR_DEFINE_COUNTING_ALLOCATOR()

int main(int argc, char** argv) {
    Platform::Log::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
