// The battle's trace, byte for byte: every level of a frozen copy of the level file and the unit
// tables (tests/fixtures/trace), played headless with fixed seeds and taps at several frame
// times, and the three benchmark scenarios (also at frames as long as a death), must give the
// traces whose hashes are recorded in tests/fixtures/trace/hashes.txt. A refactoring or a speed-up
// changes no hash; a change of the rules changes some, and then the file is written anew on
// purpose:
//
//     KOLVAR_UPDATE_TRACE_HASHES=1 build/release/tests/kolvar_tests_battle
//         --gtest_filter='TraceRegression.*'
//
// and the commit says why the battles now play differently.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kFixture = fs::path(KOLVAR_SOURCE_DIR) / "tests" / "fixtures" / "trace";
const fs::path kScenarios = fs::path(KOLVAR_SOURCE_DIR) / "bench" / "scenarios";

struct Scenario {
    std::string name;
    std::vector<std::string> args;
    bool strongCores = false;  // cores that cannot fall, as the benchmark's
};

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Hash(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

std::vector<Scenario> Scenarios() {
    const std::string levels = (kFixture / "levels.json").string();
    const std::string taps = "1:1,2:2,4:3,6:4,8:5,10:6,12:7,14:8,20:1,22:2,26:3,30:8,34:4,40:5";
    std::vector<Scenario> list;
    for (int level = 0; level < 6; ++level)
        for (const char* seed : {"1", "7", "42"})
            list.push_back({"level" + std::to_string(level) + "-seed" + seed,
                            {"--level-file", levels, "--level", std::to_string(level), "--seed",
                             seed, "--spawn", taps}});
    // Frame times from 1/120 s to 1 s, and a test play from a later wave.
    for (const char* dt : {"0.0083333333", "0.1", "0.5", "1"})
        list.push_back(
            {std::string("level0-dt") + dt,
             {"--level-file", levels, "--level", "0", "--seed", "3", "--dt", dt, "--spawn", taps}});
    list.push_back(
        {"level2-wave1",
         {"--level-file", levels, "--level", "2", "--wave", "1", "--seed", "5", "--spawn", taps}});
    for (const char* n : {"50", "200", "1000"})
        list.push_back(
            {std::string("bench-") + n,
             {"--level-file", (kScenarios / (std::string("battle-") + n + ".json")).string(),
              "--seed", "20240601", "--max-seconds", n == std::string("1000") ? "5" : "20",
              "--spawn", Trimmed(ReadFile(kScenarios / (std::string("battle-") + n + ".taps")))},
             true});
    // The same scenarios at frame times as long as a death: a unit that dies and finishes dying
    // within one frame, and the large sides that the scans' position index serves.
    for (const char* n : {"50", "200", "1000"})
        for (const char* dt : {"0.8", "1"})
            list.push_back(
                {std::string("bench-") + n + "-dt" + dt,
                 {"--level-file", (kScenarios / (std::string("battle-") + n + ".json")).string(),
                  "--seed", "20240601", "--dt", dt, "--max-seconds", "60", "--spawn",
                  Trimmed(ReadFile(kScenarios / (std::string("battle-") + n + ".taps")))}});
    return list;
}

class TraceRegression : public ::testing::Test {
  protected:
    TraceRegression() {
        dir_ = fs::temp_directory_path() / ("kolvar-trace-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        MakeResources(dir_ / "resources", false);
        MakeResources(dir_ / "resources-strong", true);
    }
    ~TraceRegression() override { fs::remove_all(dir_); }

    // The shipped resources with the frozen tables in place of the shipped ones.
    void MakeResources(const fs::path& root, bool strongCores) {
        const fs::path shipped = fs::path(KOLVAR_SOURCE_DIR) / "resources";
        fs::create_directories(root / "Datas");
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "Datas")
                fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(kFixture / "Datas"))
            fs::copy_file(entry.path(), root / "Datas" / entry.path().filename());
        if (!strongCores) return;
        auto rows = nlohmann::ordered_json::parse(ReadFile(root / "Datas" / "Unit.json"));
        for (auto& row : rows)
            if (row["id"] == 100 || row["id"] == 500) row["hp"] = 1000000000;
        std::ofstream(root / "Datas" / "Unit.json") << rows.dump(1);
    }

    // The trace of one scenario.
    std::string Trace(const Scenario& s) {
        const fs::path resources = dir_ / (s.strongCores ? "resources-strong" : "resources");
        const fs::path trace = dir_ / (s.name + ".trace");
        std::string command = "KOLVAR_QUIET_LOG=1 KOLVAR_RESOURCES='" + resources.string() +
                              "' KOLVAR_DATA_DIR='" + (dir_ / "data").string() +
                              "' '" KOLVAR_KOLVAR_EXE "' --headless --trace '" + trace.string() +
                              "'";
        for (const auto& a : s.args)
            command += " '" + a + "'";
        command += " >/dev/null 2>'" + (dir_ / "stderr").string() + "'";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << s.name << ": " << ReadFile(dir_ / "stderr");
        return ReadFile(trace);
    }

    fs::path dir_;
};

TEST_F(TraceRegression, EveryScenarioPlaysTheRecordedBattle) {
    const fs::path hashesPath = kFixture / "hashes.txt";
    std::map<std::string, std::string> recorded;
    {
        std::ifstream in(hashesPath);
        for (std::string name, hash; in >> name >> hash;)
            recorded[name] = hash;
    }
    const bool update = std::getenv("KOLVAR_UPDATE_TRACE_HASHES") != nullptr;
    std::ostringstream written;
    for (const Scenario& s : Scenarios()) {
        const std::string trace = Trace(s);
        ASSERT_FALSE(trace.empty()) << s.name;
        const std::string hash = Hash(trace);
        written << s.name << ' ' << hash << '\n';
        if (!update) {
            EXPECT_EQ(hash, recorded[s.name]) << s.name << " plays a different battle";
        }
    }
    if (update) std::ofstream(hashesPath) << written.str();
}

}  // namespace
