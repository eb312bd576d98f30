// `kolvar --headless --campaign`: the battle the campaign would play for the record in the data
// folder, in the headless battle's trace, and the plain headless battle left as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/KolvarProcessTest.h"

namespace {

using Outcome = KolvarTest::ProcessOutcome;
using KolvarTest::ReadWholeFile;

class CampaignCommand : public KolvarTest::KolvarProcessTest {
  protected:
    CampaignCommand() : KolvarProcessTest("campaign-run") {}

    void WriteProgress(const std::string& text) {
        std::ofstream(dir / "data" / "Campaign.json") << text;
    }
    // The trace's spawn lines of the player's taps.
    static std::vector<nlohmann::json> Taps(const std::string& trace) {
        std::vector<nlohmann::json> taps;
        std::istringstream in(trace);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json l = nlohmann::json::parse(line);
            if (l["ev"] == "spawn" && l["by"] == "tap") taps.push_back(l);
        }
        return taps;
    }
};

TEST_F(CampaignCommand, TappedUnitsTakeTheBoughtLevelAndPayFood) {
    WriteProgress(R"({"stars":[3],"freeSpawning":false,"upgrades":{"1":2}})");
    const std::string before = ReadWholeFile(dir / "data" / "Campaign.json");
    // Two Footmen half a second apart (the second is refused by its cooldown), then an Archer once
    // the food is there.
    const std::vector<std::string> battle = {"--spawn", "1:1,1.5:1,8:2", "--trace",
                                             "-",       "--frames",      "600"};
    std::vector<std::string> args = {"--headless", "--campaign"};
    args.insert(args.end(), battle.begin(), battle.end());
    const Outcome run = Kolvar(args);
    ASSERT_EQ(run.code, 0) << run.err;
    const auto taps = Taps(run.out);
    ASSERT_EQ(taps.size(), 2u) << run.out;
    EXPECT_EQ(taps[0]["id"], 1);
    EXPECT_EQ(taps[0]["hp"], 352) << "Footman at level 2: a tenth more than 320";
    EXPECT_EQ(taps[1]["id"], 2);
    EXPECT_EQ(taps[1]["hp"], 180) << "Archer not bought: the table's health";
    EXPECT_NE(run.err.find("1 taps refused"), std::string::npos) << run.err;
    EXPECT_EQ(ReadWholeFile(dir / "data" / "Campaign.json"), before) << "nothing is saved";
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "Save1.dat"));

    // The plain headless battle plays the same record at level 1 with every tap let through.
    std::vector<std::string> plainArgs = {"--headless"};
    plainArgs.insert(plainArgs.end(), battle.begin(), battle.end());
    const Outcome plain = Kolvar(plainArgs);
    ASSERT_EQ(plain.code, 0) << plain.err;
    const auto plainTaps = Taps(plain.out);
    ASSERT_EQ(plainTaps.size(), 3u);
    EXPECT_EQ(plainTaps[0]["hp"], 320);

    // With free spawning on, the campaign lets every tap through too, still at the bought level.
    WriteProgress(R"({"freeSpawning":true,"upgrades":{"1":3}})");
    const Outcome free = Kolvar(args);
    ASSERT_EQ(free.code, 0) << free.err;
    const auto freeTaps = Taps(free.out);
    ASSERT_EQ(freeTaps.size(), 3u);
    EXPECT_EQ(freeTaps[0]["hp"], 384);
    EXPECT_EQ(freeTaps[1]["hp"], 384);
}

TEST_F(CampaignCommand, NeedsTheHeadlessBattle) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--campaign"},
                                                 {"--campaign", "--editor", "--headless"},
                                                 {"--headless", "--campaign", "--soak", "1"}}) {
        const Outcome run = Kolvar(args);
        EXPECT_EQ(run.code, 2) << args.size();
        EXPECT_NE(run.err.find("--campaign"), std::string::npos) << run.err;
    }
}

}  // namespace
