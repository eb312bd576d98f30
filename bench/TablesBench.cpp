// The data tables: the first load of a unit table and an attack table of 1,000 rows each (written
// seeded to a resources folder of the benchmark: the read of the resource, the parse and the
// rows kept), and GetData lookups of random ids in tables of 10 (the shipped size) and 1,000
// rows, which scan in table order.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/AttackData.h"
#include "data/JsonHelper.h"
#include "data/UnitData.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"

namespace {

namespace fs = std::filesystem;

// A resources folder holding Datas/Unit.json and Datas/Attack.json of rows 1 to n, removed with
// the object; the tables are unloaded on both ends.
class TableFolder {
  public:
    explicit TableFolder(int rows)
        : dir_(fs::temp_directory_path() / ("kolvar-bench-tables-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_ / "Datas");
        Platform::Rng rng(20240603);
        std::vector<Kolvar::UnitData> units(static_cast<size_t>(rows));
        std::vector<Kolvar::AttackData> attacks(static_cast<size_t>(rows));
        for (int i = 0; i < rows; ++i) {
            Kolvar::UnitData& u = units[static_cast<size_t>(i)];
            u.id = i + 1;
            u.name = "Unit " + std::to_string(i + 1);
            u.rarity = rng.Range(0, 4);
            u.hp = rng.Range(100, 2000);
            u.att = rng.Range(10, 100);
            u.attID = rng.Range(1, rows + 1);
            u.attValue = rng.Range(0, 4);
            u.attPerSecond = static_cast<float>(rng.Range(2, 15)) / 10;
            u.attRange = rng.Range(60, 500);
            u.critRate = rng.Range(0, 25);
            u.moveType = rng.Range(0, 3);
            u.moveValue = {rng.Range(30, 150), rng.Range(200, 500), rng.Range(100, 200)};
            u.rageGain = rng.Range(5, 20);
            u.cost = rng.Range(50, 400);
            u.timeWait = 0.5f;
            u.timeCooldown = static_cast<float>(rng.Range(2, 15));
            u.requireLv = rng.Range(0, 10);
            u.active = true;
            Kolvar::AttackData& a = attacks[static_cast<size_t>(i)];
            a.id = i + 1;
            a.type = rng.Range(0, 3);
            a.name = "Attack " + std::to_string(i + 1);
            a.range = {rng.Range(30, 130), rng.Range(30, 80)};
            a.moveSpeed = static_cast<float>(rng.Range(0, 700));
            a.effectID = {rng.Range(0, 4)};
            a.effectValue = {rng.Range(0, 20)};
        }
        std::ofstream(dir_ / "Datas" / "Unit.json") << Kolvar::JsonHelper::ListToJson(units);
        std::ofstream(dir_ / "Datas" / "Attack.json") << Kolvar::JsonHelper::ListToJson(attacks);
        bytes_ = fs::file_size(dir_ / "Datas" / "Unit.json") +
                 fs::file_size(dir_ / "Datas" / "Attack.json");
        Platform::Resources::SetRoot(dir_.string());
        Unload();
    }
    ~TableFolder() {
        Unload();
        Platform::Resources::SetRoot("");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static void Unload() {
        Kolvar::UnitData::Unload();
        Kolvar::AttackData::Unload();
    }
    uintmax_t bytes() const { return bytes_; }

  private:
    fs::path dir_;
    uintmax_t bytes_ = 0;
};

void BM_TablesFirstLoad(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    TableFolder folder(rows);
    for (auto _ : state) {
        TableFolder::Unload();
        const size_t loaded =
            Kolvar::UnitData::ListUnitData().size() + Kolvar::AttackData::ListAttackData().size();
        if (loaded != static_cast<size_t>(2 * rows)) state.SkipWithError("a table did not load");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(folder.bytes()));
    state.counters["rows_per_table"] = rows;
}
BENCHMARK(BM_TablesFirstLoad)->ArgName("rows")->Arg(1000)->Unit(benchmark::kMillisecond);

// Lookups of ids drawn uniformly from the table (a scan of half the table on average).
template <class Row>
void BM_GetData(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    TableFolder folder(rows);
    std::vector<int> ids(4096);
    Platform::Rng rng(20240604);
    for (int& id : ids)
        id = rng.Range(1, rows + 1);
    size_t i = 0;
    for (auto _ : state) {
        const Row* row = Row::GetData(ids[i++ % ids.size()]);
        benchmark::DoNotOptimize(row);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_TEMPLATE(BM_GetData, Kolvar::UnitData)->ArgName("rows")->Arg(10)->Arg(1000);
BENCHMARK_TEMPLATE(BM_GetData, Kolvar::AttackData)->ArgName("rows")->Arg(10)->Arg(1000);

}  // namespace
