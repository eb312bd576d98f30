// The benchmark suite's entry point. Run it with
//   build/release/bench/kolvar_bench --benchmark_format=json > bench.json
// or scripts/bench-run.sh, which also times the headless battle and the start-up. Allocation
// figures come from the counting allocator defined here for the whole suite.
//
//   kolvar_bench --write_scenarios=DIR   writes the battle scenario's level files and tap lists
//                                        for `kolvar --headless` (bench/scenarios) and exits

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "BattleScenario.h"
#include "platform/engine/Log.h"
#include "support/CountingAllocator.h"

KOLVAR_DEFINE_COUNTING_ALLOCATOR()

// The nothrow forms, counted too: the standard library's temporary buffers take them.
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

namespace {

constexpr const char* kWriteScenarios = "--write_scenarios=";

int WriteScenarios(const std::string& dir) {
    for (const int perSide : {50, 200, 1000, 2000, 5000}) {
        std::cout << "writing the " << perSide << " a side scenario to " << dir << " ..."
                  << std::endl;
        std::cout << KolvarBench::WriteHeadlessScenario(dir, perSide) << std::endl;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Platform::Log::SetEcho(false);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], kWriteScenarios, std::strlen(kWriteScenarios)) == 0) {
            try {
                return WriteScenarios(argv[i] + std::strlen(kWriteScenarios));
            } catch (const std::exception& e) {
                std::cerr << "kolvar_bench: " << e.what() << "\n";
                return 1;
            }
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
