// The campaign's rules without a screen: the food gate, unlocks, stars, rewards and the
// progress file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "campaign/CampaignProgress.h"
#include "campaign/CampaignRules.h"
#include "campaign/FirstBattleTutorial.h"
#include "campaign/FoodGate.h"
#include "campaign/LevelEconomy.h"
#include "data/IDs.h"
#include "data/UnitData.h"
#include "platform/engine/Files.h"
#include "services/SaveFolder.h"

namespace {

using namespace Kolvar;

// Checks the campaign's rules as plain calls, with no battle running. The food gate is fed
// hand-made units and economies and moved on by explicit seconds, so each balance can be worked
// out by hand. The rules on status, stars and levels are compared with small tables set around
// their limits. Tests that touch the record or the progress file open a SaveFolder first, and drop
// the shared progress instance whenever the next read has to come from disk.
UnitData Kind(int id, int cost, float wait, float cooldown, int requireLv) {
    UnitData k;
    k.id = id;
    k.cost = cost;
    k.timeWait = wait;
    k.timeCooldown = cooldown;
    k.requireLv = requireLv;
    k.active = true;
    return k;
}

LevelEconomy Economy(float start, float rate, float cap) {
    LevelEconomy e;
    e.foodStart = start;
    e.foodRate = rate;
    e.foodCap = cap;
    return e;
}

TEST(FoodGate, FoodCooldownAndLockDecideATap) {
    const UnitData cheap = Kind(1, 50, 0, 2, 0), slow = Kind(2, 120, 3, 5, 0),
                   locked = Kind(3, 10, 0, 1, 4);
    FoodGate gate;
    // Starts with 100 food, gains 10 a second up to 200, at player level 2.
    gate.Start(Economy(100, 10, 200), 2, {&cheap, &slow, &locked});
    EXPECT_EQ(gate.Check(1), SpawnBlock::None);
    // This unit also costs 120 with only 100 in store, so the cooldown is reported ahead of the
    // missing food.
    EXPECT_EQ(gate.Check(2), SpawnBlock::Cooldown);  // its first wait is timeWait
    EXPECT_EQ(gate.Check(3), SpawnBlock::Locked);    // requireLv 4 at player level 2
    EXPECT_EQ(gate.Check(99), SpawnBlock::Unknown);
    EXPECT_FALSE(gate.TryPay(3));
    EXPECT_FALSE(gate.TryPay(99));

    ASSERT_TRUE(gate.TryPay(1));
    EXPECT_FLOAT_EQ(gate.Food(), 50);
    // The 50 left would pay for another one, so only the cooldown of 2 s refuses it. CooldownPart
    // is the share still to wait: 1 right after paying, 0.5 a second later.
    EXPECT_EQ(gate.Check(1), SpawnBlock::Cooldown);
    EXPECT_FLOAT_EQ(gate.CooldownPart(1), 1);
    EXPECT_FALSE(gate.TryPay(1));  // a refused tap costs nothing
    EXPECT_FLOAT_EQ(gate.Food(), 50);

    gate.Step(1);
    EXPECT_FLOAT_EQ(gate.Food(), 60);
    EXPECT_FLOAT_EQ(gate.CooldownPart(1), 0.5f);
    gate.Step(0);  // time frozen by a tutorial step: nothing moves
    EXPECT_FLOAT_EQ(gate.Food(), 60);
    // Three seconds have now passed in all: 50 + 30 = 80 food, the cooldown of 2 s is over and so
    // is the slow unit's first wait of 3 s.
    gate.Step(2);
    EXPECT_EQ(gate.Check(1), SpawnBlock::None);
    EXPECT_EQ(gate.Check(2), SpawnBlock::Food);  // its wait is over, 80 of 120
    gate.Step(1);                                // a one-second frame
    gate.Step(1);
    gate.Step(1);
    gate.Step(1);
    // Four more seconds bring 80 + 40 = 120, exactly the price, which is enough.
    EXPECT_EQ(gate.Check(2), SpawnBlock::None);
    // Uncapped, this step would bring 1000 more.
    gate.Step(100);
    EXPECT_FLOAT_EQ(gate.Food(), 200);  // never past the cap
}

TEST(FoodGate, StartFoodIsKeptUnderTheCap) {
    FoodGate gate;
    gate.Start(Economy(500, 1, 300), 1, {});
    EXPECT_FLOAT_EQ(gate.Food(), 300);
}

TEST(LevelEconomy, ALevelWithoutARowPlaysByTheLastRowBeforeIt) {
    // Drops the table in memory, so that the test does not depend on what ran before it.
    LevelEconomy::Unload();
    const auto& rows = LevelEconomy::List();
    ASSERT_FALSE(rows.empty()) << "the shipped campaign table is missing";
    const LevelEconomy last = rows.back();
    // Ten past the last id has no row of its own, so the last row must answer.
    EXPECT_EQ(LevelEconomy::For(last.id + 10).foodRate, last.foodRate);
    EXPECT_EQ(LevelEconomy::For(0), rows.front());
    EXPECT_GT(LevelEconomy::For(0).foodCap, 0);
}

// A level below the player's is NOW, the one equal to it NEW and those above it LOCKED. As lv goes
// up with each newly won level, NEW marks the next one to win.
TEST(CampaignRules, StatusByThePlayersLevel) {
    struct Case {
        int level, lv, status;
    } cases[] = {
        {0, 0, IDs::CONTENT_STATUS_NEW}, {1, 0, IDs::CONTENT_STATUS_LOCKED},
        {0, 1, IDs::CONTENT_STATUS_NOW}, {1, 1, IDs::CONTENT_STATUS_NEW},
        {5, 9, IDs::CONTENT_STATUS_NOW}, {2, 1, IDs::CONTENT_STATUS_LOCKED},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Campaign::StatusOf(c.level, c.lv), c.status) << c.level << " at lv " << c.lv;
}

// The second argument is the number of levels in the file. With 6 of them the result stays within
// 0 to 5, whatever the record holds.
TEST(CampaignRules, ALevelBeyondTheFileOpensTheLast) {
    EXPECT_EQ(Campaign::LevelToOpen(0, 6), 0);
    EXPECT_EQ(Campaign::LevelToOpen(3, 6), 3);
    EXPECT_EQ(Campaign::LevelToOpen(6, 6), 5);
    EXPECT_EQ(Campaign::LevelToOpen(1000, 6), 5);
    EXPECT_EQ(Campaign::LevelToOpen(-4, 6), 0);
}

// The limits are two thirds and one third of full health, both inclusive: 4000 of 6000 gives three
// stars and 3999 two, 2000 gives two and 1999 one. One star is the least, even at zero health or
// with a maximum of 0, where no share can be worked out.
TEST(CampaignRules, StarsByTheAlliedCoresHealth) {
    struct Case {
        int hp, max, stars;
    } cases[] = {{6000, 6000, 3}, {4000, 6000, 3}, {3999, 6000, 2}, {2000, 6000, 2},
                 {1999, 6000, 1}, {1, 6000, 1},    {0, 6000, 1},    {5, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(Campaign::StarsFor(c.hp, c.max), c.stars) << c.hp << " of " << c.max;
}

TEST(CampaignRules, AVictoryPaysOpensTheNextLevelAndKeepsTheBestStars) {
    KolvarTest::SaveFolder folder;
    SaveData record;
    CampaignProgress progress;
    // Noted beforehand because only the gain is checked, not what a new record starts with.
    const int money = record.Money();
    const LevelEconomy reward = LevelEconomy::For(0);

    // Level 0 of 6 is won with 1000 of 6000 health, below a third, so one star. It is also the
    // player's current level, so lv goes up and the next level opens.
    Campaign::Victory v = Campaign::ApplyVictory(record, progress, 0, 6, 1000, 6000);
    EXPECT_EQ(v.stars, 1);
    EXPECT_TRUE(v.opened);
    EXPECT_EQ(record.lv, 1);
    EXPECT_EQ(record.Money(), money + reward.rewardMoney);
    EXPECT_EQ(record.Exp(), reward.rewardExp);

    // Winning an earlier level again pays but opens nothing; better stars are kept.
    v = Campaign::ApplyVictory(record, progress, 0, 6, 6000, 6000);
    EXPECT_FALSE(v.opened);
    EXPECT_EQ(record.lv, 1);
    EXPECT_EQ(progress.StarsOf(0), 3);
    // 10 of 6000 is worth one star and must not replace the three already earned.
    Campaign::ApplyVictory(record, progress, 0, 6, 10, 6000);
    EXPECT_EQ(progress.StarsOf(0), 3);

    // The last level: lv passes the file, which opens the last level again.
    record.lv = 5;
    v = Campaign::ApplyVictory(record, progress, 5, 6, 6000, 6000);
    // lv still goes up, from 5 to 6, but there is no seventh level to open.
    EXPECT_FALSE(v.opened);
    EXPECT_EQ(record.lv, 6);
    EXPECT_EQ(Campaign::LevelToOpen(record.lv, 6), 5);

    // Money and experience stop at the game's largest count.
    record.SetMoney(IDs::MAX - 1);
    // One below the limit, so the reward would pass it and has to be cut. Level 0 was won long
    // ago, which shows that replays pay too.
    Campaign::ApplyVictory(record, progress, 0, 6, 6000, 6000);
    EXPECT_EQ(record.Money(), IDs::MAX);
}

TEST(CampaignProgress, SavedAfterTheTutorialOnlyAndReadBack) {
    KolvarTest::SaveFolder folder;
    CampaignProgress::ForgetInstance();
    CampaignProgress::Instance().Record(2, 2);
    CampaignProgress::Instance().freeSpawning = true;
    // Step 5 is the last at which saving writes nothing; at 6 the same unsaved values in memory
    // reach the file.
    SaveData::Instance().stepTuT = 5;
    CampaignProgress::Save();
    EXPECT_FALSE(Platform::Files::Exists(CampaignProgress::FilePath()));

    SaveData::Instance().stepTuT = 6;
    CampaignProgress::Save();
    // Without this the values below would come from memory and say nothing about the file.
    CampaignProgress::ForgetInstance();
    const CampaignProgress& read = CampaignProgress::Instance();
    // Only level 2 was recorded; the levels before it are filled with 0. Levels outside the list,
    // on either side, also count as 0 stars.
    EXPECT_EQ(read.stars, (std::vector<int>{0, 0, 2}));
    EXPECT_TRUE(read.freeSpawning);
    EXPECT_EQ(read.StarsOf(7), 0);
    EXPECT_EQ(read.StarsOf(-1), 0);

    CampaignProgress::Clear();
    CampaignProgress::ForgetInstance();
    EXPECT_EQ(CampaignProgress::Instance(), CampaignProgress());
    // Leaves no instance behind for the next test.
    CampaignProgress::ForgetInstance();
}

TEST(CampaignProgress, EveryUnreadableFileIsKeptAsideAndTheMapStartsFresh) {
    KolvarTest::SaveFolder folder;
    // Three kinds of damage: JSON cut short, valid JSON of the wrong type, and bytes that are no
    // JSON at all.
    const std::vector<std::string> damaged{"{\"stars\":[1,", "{\"stars\":\"three\"}", "\x01\x02"};
    for (const std::string& text : damaged) {
        { std::ofstream(CampaignProgress::FilePath(), std::ios::binary) << text; }
        EXPECT_EQ(CampaignProgress::Load(), CampaignProgress()) << text;
        EXPECT_FALSE(Platform::Files::Exists(CampaignProgress::FilePath()));
    }
    // Damaged three times within a second: three files kept, none replacing another.
    std::vector<std::string> kept;
    for (const std::string& name : folder.Names()) {
        // Holds for every name in the folder, so nothing but the files kept aside may be left
        // there.
        EXPECT_TRUE(name.starts_with("Campaign.json.unreadable-")) << name;
        kept.push_back(Platform::Files::ReadAll(folder.dir + "/" + name));
    }
    // Both lists are sorted because the order of the names need not be the order of writing.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected = damaged;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
    // Out-of-range stars from a hand-edited file are kept within 0 to 3.
    { std::ofstream(CampaignProgress::FilePath()) << "{\"stars\":[7,-2,2]}"; }
    // Wrong numbers in a readable file are corrected one by one, 7 to 3 and -2 to 0, and the rest
    // of it is kept.
    EXPECT_EQ(CampaignProgress::Load().stars, (std::vector<int>{3, 0, 2}));
}

}  // namespace

namespace {

// A line may be exactly as long as the limit: "one two" has 7 characters and stays whole. The
// break takes the place of the space. A word longer than the limit is not cut but gets a line of
// its own.
TEST(FirstBattleTutorial, TheBubblesTextBreaksAtSpacesByCharacters) {
    struct Case {
        const char* text;
        int length;
        const char* lines;
    } cases[] = {
        {"one two three", 7, "one two\nthree"},
        {"one two three", 100, "one two three"},
        {"averyveryverylongword and", 5, "averyveryverylongword\nand"},
        {"Đừng để nó bị phá hủy", 9, "Đừng để\nnó bị phá\nhủy"},  // code points, not bytes
        {"", 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kolvar::FirstBattleTutorial::Wrap(c.text, c.length), c.lines) << c.text;
}

}  // namespace
