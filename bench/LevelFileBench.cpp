// The level file: a file of 100 levels x 10 waves x 50 entries (seeded) read into levels, written
// back as its text, and saved to disk; beside them nlohmann/json's bare parse of the same text
// (into its own value, and into the ordered, single-precision value the records map through),
// the floor a reader cannot go below.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/LevelFile.h"
#include "platform/engine/Random.h"
#include "platform/json/JsonRecord.h"

namespace {

constexpr int kLevels = 100, kWaves = 10, kEntries = 50;

// Entries as a designer places them: whole-pixel places, times in tenths of a second.
std::vector<WorldEditor::Level> MakeLevels() {
    Platform::Rng rng(20240602);
    std::vector<WorldEditor::Level> levels(kLevels);
    for (WorldEditor::Level& level : levels) {
        level.enemyHP = rng.Range(1000, 100000);
        level.listWave.assign(kWaves, {});
        for (WorldEditor::Wave& wave : level.listWave)
            for (int e = 0; e < kEntries; ++e) {
                WorldEditor::Object entry;
                entry.type = rng.Range(0, 10) == 0 ? 0 : 1;
                entry.id = rng.Range(1, 9);
                entry.timeAppear = static_cast<float>(rng.Range(0, 1200)) / 10;
                entry.timeIdle = static_cast<float>(rng.Range(0, 30)) / 10;
                entry.x = static_cast<float>(rng.Range(-760, 761));
                entry.y = static_cast<float>(rng.Range(-300, 301));
                entry.isEnemy = rng.Range(0, 2) == 1;
                wave.listObj.push_back(entry);
            }
    }
    return levels;
}

const std::vector<WorldEditor::Level>& Levels() {
    static const std::vector<WorldEditor::Level> levels = MakeLevels();
    return levels;
}

const std::string& Text() {
    static const std::string text = WorldEditor::LevelFile::GetJson(Levels());
    return text;
}

void Bytes(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() * static_cast<long>(Text().size()));
    state.counters["file_bytes"] = static_cast<double>(Text().size());
}

void BM_LevelFileRead(benchmark::State& state) {
    for (auto _ : state) {
        auto levels = WorldEditor::LevelFile::Read(Text());
        if (!levels || levels->size() != kLevels)
            state.SkipWithError("the level file did not read");
        benchmark::DoNotOptimize(levels);
    }
    Bytes(state);
}
BENCHMARK(BM_LevelFileRead)->Unit(benchmark::kMillisecond);

void BM_LevelFileWrite(benchmark::State& state) {
    for (auto _ : state) {
        std::string text = WorldEditor::LevelFile::GetJson(Levels());
        benchmark::DoNotOptimize(text);
    }
    Bytes(state);
}
BENCHMARK(BM_LevelFileWrite)->Unit(benchmark::kMillisecond);

// The whole save: the text, then the atomic write (temporary file, flush, rename, folder
// flush) to the temporary folder; the flushes depend on the disk.
void BM_LevelFileSave(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("kolvar-bench-levels-" + std::to_string(::getpid()) + ".json"))
                                 .string();
    for (auto _ : state)
        WorldEditor::LevelFile::Save(path, Levels());
    std::filesystem::remove(path);
    Bytes(state);
}
BENCHMARK(BM_LevelFileSave)->Unit(benchmark::kMillisecond);

void BM_LevelFileBareParse(benchmark::State& state) {
    for (auto _ : state) {
        nlohmann::json value = nlohmann::json::parse(Text());
        benchmark::DoNotOptimize(value);
    }
    Bytes(state);
}
BENCHMARK(BM_LevelFileBareParse)->Unit(benchmark::kMillisecond);

void BM_LevelFileBareParseOrdered(benchmark::State& state) {
    for (auto _ : state) {
        Platform::Json::Value value = Platform::Json::Parse(Text());
        benchmark::DoNotOptimize(value);
    }
    Bytes(state);
}
BENCHMARK(BM_LevelFileBareParseOrdered)->Unit(benchmark::kMillisecond);

}  // namespace
