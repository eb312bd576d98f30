// Unit levels: the stat and price curves, buying a level, the progress file's "upgrades" and the
// level a unit the player sends takes in a battle; the defeat banner's hint.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "battle/BattleWorld.h"
#include "campaign/CampaignProgress.h"
#include "campaign/CampaignTexts.h"
#include "campaign/UnitMatchup.h"
#include "campaign/UnitUpgrades.h"
#include "data/IDs.h"
#include "data/UnitData.h"
#include "platform/engine/Files.h"
#include "services/SaveFolder.h"
#include "services/storage/SaveData.h"
#include "services/texts/ManagerLanguage.h"

namespace {

using namespace Kolvar;

UnitData Kind(int hp, int att, int rarity) {
    UnitData k;
    k.hp = hp;
    k.att = att;
    k.rarity = rarity;
    k.active = true;
    return k;
}

TEST(UnitUpgrades, StatsGrowByATenthPerLevelAndPricesByHalf) {
    const UnitData footman = Kind(320, 28, IDs::UNIT_RARITY_COMMON);
    struct Case {
        int lv, hp, damage, price;
    } cases[] = {
        {1, 320, 28, 1000},                     // the table's figures
        {2, 352, 31, 1500},                     // 30.8 rounds to 31
        {4, 416, 36, 3400},                     // 3375 rounds to a multiple of 50
        {9, 576, 50, 25650}, {10, 608, 53, 0},  // the last level: nothing more to buy
        {0, 320, 28, 1000},                     // out of range: held inside 1 to 10
        {12, 608, 53, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnitUpgrades::Hp(footman, c.lv), c.hp) << "level " << c.lv;
        EXPECT_EQ(UnitUpgrades::Damage(footman, c.lv), c.damage) << "level " << c.lv;
        EXPECT_EQ(UnitUpgrades::Price(footman, c.lv), c.price) << "level " << c.lv;
    }
    // Rarer kinds cost more from the first level on; an unknown rarity as the dearest.
    const int rarities[] = {IDs::UNIT_RARITY_COMMON, IDs::UNIT_RARITY_RARE, IDs::UNIT_RARITY_EPIC,
                            IDs::UNIT_RARITY_LEGENDARY};
    for (int i = 1; i < 4; ++i)
        EXPECT_GT(UnitUpgrades::BasePrice(rarities[i]), UnitUpgrades::BasePrice(rarities[i - 1]));
    EXPECT_EQ(UnitUpgrades::BasePrice(9), UnitUpgrades::BasePrice(IDs::UNIT_RARITY_LEGENDARY));
    // A huge table figure does not overflow.
    EXPECT_EQ(UnitUpgrades::Hp(Kind(2000000000, 0, 0), 10), 2147483647);
}

TEST(UnitUpgrades, BuyingPaysAndRaisesOrChangesNothing) {
    SaveData record;
    CampaignProgress progress;
    const int footman = 1;  // common, 1000 for level 2, 1500 for level 3
    record.SetMoney(2400);
    EXPECT_EQ(UnitUpgrades::Upgrade(record, progress, footman), UnitUpgrades::Result::Done);
    EXPECT_EQ(record.Money(), 1400);
    EXPECT_EQ(UnitUpgrades::LevelOf(progress, footman), 2);
    EXPECT_EQ(progress.upgrades.at("1"), 2);

    // Short of money: neither the money nor the level moves.
    EXPECT_EQ(UnitUpgrades::Upgrade(record, progress, footman), UnitUpgrades::Result::NeedMoney);
    EXPECT_EQ(record.Money(), 1400);
    EXPECT_EQ(UnitUpgrades::LevelOf(progress, footman), 2);

    // Cores and kinds without a row cannot be bought.
    for (int id : {100, 500, 4242})
        EXPECT_EQ(UnitUpgrades::Upgrade(record, progress, id), UnitUpgrades::Result::Unknown) << id;

    progress.upgrades["1"] = UnitUpgrades::MAX_LEVEL;
    record.SetMoney(IDs::MAX);
    EXPECT_EQ(UnitUpgrades::Upgrade(record, progress, footman), UnitUpgrades::Result::MaxLevel);
    EXPECT_EQ(record.Money(), IDs::MAX);
    EXPECT_EQ(progress.upgrades.size(), 1u);  // nothing written for the refused kinds
}

TEST(UnitUpgrades, UnlockedKindsFollowThePlayersLevel) {
    auto ids = [](const std::vector<const UnitData*>& kinds) {
        std::vector<int> out;
        for (const UnitData* k : kinds)
            out.push_back(k->id);
        return out;
    };
    // The shipped table: Footman and Archer from the start, Shieldbearer at level 2.
    const std::vector<int> first = ids(UnitUpgrades::Unlocked(1));
    EXPECT_EQ(first, (std::vector<int>{1, 2}));
    EXPECT_EQ(ids(UnitUpgrades::UnlockedAt(2)), (std::vector<int>{3}));
    EXPECT_TRUE(UnitUpgrades::UnlockedAt(1).empty());
    EXPECT_EQ(UnitUpgrades::Unlocked(99).size(), UnitData::ListUnitData().size() - 2);  // no cores
}

TEST(UnitUpgrades, TheProgressFileKeepsLevelsAndReadsOldFiles) {
    KolvarTest::SaveFolder folder;
    SaveData::Instance().stepTuT = 6;
    CampaignProgress::ForgetInstance();
    CampaignProgress::Instance().upgrades = {{"1", 3}, {"2", 2}};
    CampaignProgress::Save();
    CampaignProgress::ForgetInstance();
    EXPECT_EQ(UnitUpgrades::LevelOf(CampaignProgress::Instance(), 1), 3);
    EXPECT_EQ(UnitUpgrades::LevelOf(CampaignProgress::Instance(), 2), 2);
    EXPECT_EQ(UnitUpgrades::LevelOf(CampaignProgress::Instance(), 3), 1);

    // A file from before upgrades: its stars stay, every kind is level 1.
    { std::ofstream(CampaignProgress::FilePath()) << "{\"stars\":[3,1],\"freeSpawning\":false}"; }
    const CampaignProgress old = CampaignProgress::Load();
    EXPECT_EQ(old.stars, (std::vector<int>{3, 1}));
    EXPECT_TRUE(old.upgrades.empty());
    EXPECT_EQ(UnitUpgrades::LevelOf(old, 1), 1);

    // Hand-edited levels are held inside 1 to 10; a key that is not a kind matches nothing.
    {
        std::ofstream(CampaignProgress::FilePath())
            << "{\"stars\":[],\"upgrades\":{\"1\":99,\"2\":-4,\"x\":5}}";
    }
    const CampaignProgress edited = CampaignProgress::Load();
    EXPECT_EQ(UnitUpgrades::LevelOf(edited, 1), UnitUpgrades::MAX_LEVEL);
    EXPECT_EQ(UnitUpgrades::LevelOf(edited, 2), 1);

    // Levels of the wrong shape make the file unreadable: kept aside, a fresh progress.
    { std::ofstream(CampaignProgress::FilePath()) << "{\"upgrades\":{\"1\":\"two\"}}"; }
    EXPECT_EQ(CampaignProgress::Load(), CampaignProgress());
    EXPECT_FALSE(Platform::Files::Exists(CampaignProgress::FilePath()));
    const std::vector<std::string> names = folder.Names();
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& n) {
        return n.starts_with("Campaign.json.unreadable-");
    })) << "kept under a timestamped name";
    CampaignProgress::ForgetInstance();
}

// The battle's cases' field, with the walker (kind 1: 100 health, 10 damage) bought to level 3.
class UpgradedBattle : public KolvarTest::BattleWorld {};

TEST_F(UpgradedBattle, OnlyUnitsThePlayerSendsTakeTheirKindsLevel) {
    using namespace KolvarTest;
    LogicGame* game = BuildBattle(
        LevelJson({{Entry(kWalker, 0, 200, 0, true) + "," + Entry(kWalker, 0, -200, 50, false)}}));
    CampaignProgress progress;
    progress.upgrades["1"] = 3;
    UnitUpgrades::SendUpgraded(*game, progress);
    Step(2);
    game->OnClickSpawn(kWalker);
    game->OnClickSpawn(kBlocker);  // not bought: the table's figures
    ASSERT_EQ(game->listAlly.size(), 4u);
    const Unit* wave = game->listAlly[1];
    const Unit* tapped = game->listAlly[2];
    const Unit* other = game->listAlly[3];
    EXPECT_EQ(tapped->lv, 3);
    EXPECT_EQ(tapped->maxHP, 120);
    EXPECT_EQ(tapped->hp, 120);
    EXPECT_EQ(tapped->damage, 12);
    EXPECT_EQ(wave->maxHP, 100) << "a designer's allied unit keeps the table's figures";
    EXPECT_EQ(other->maxHP, 100);
    EXPECT_EQ(FindOn(game->listEnemy, kWalker)->maxHP, 100);

    // Without the campaign's levels the battle's own rule holds: level 1.
    UnitUpgrades::SendUpgraded(*game, CampaignProgress());
    EXPECT_FALSE(game->actPlayerUnit);
    game->OnClickSpawn(kWalker);
    EXPECT_EQ(game->listAlly.back()->maxHP, 100);
    EXPECT_EQ(game->listAlly.back()->lv, 1);
}

}  // namespace

namespace {

using namespace Kolvar;

// The defeat banner's hint by what beat the player, the kinds unlocked and the levels bought
// (the shipped hint table: riders are answered by Shieldbearers, Ogres by Archers).
TEST(DefeatHint, ByWhatBeatThePlayerElseTheLeastUpgradedKind) {
    CampaignProgress progress;
    struct Case {
        int beatenBy, playerLv;
        DefeatHint want;
    } cases[] = {
        {4, 3, {149, 3}},  // "Try Shieldbearers against riders"
        {8, 1, {153, 2}},  // "Upgrade your Archers: ..."
        // Shieldbearers not unlocked yet: upgrade the least upgraded kind instead.
        {4, 1, {CampaignTexts::HINT_UPGRADE, 1}},
        {0, 1, {CampaignTexts::HINT_UPGRADE, 1}},    // nothing attacked
        {500, 1, {CampaignTexts::HINT_UPGRADE, 1}},  // a kind without a hint
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseHint(c.beatenBy, c.playerLv, progress), c.want) << c.beatenBy;
    progress.upgrades["1"] = 3;
    EXPECT_EQ(ChooseHint(0, 1, progress), (DefeatHint{CampaignTexts::HINT_UPGRADE, 2}));
}

}  // namespace

namespace {

// The shipped matchup and hint tables name kinds of the unit table and texts of the language
// table (a row left behind by an edit shows as a wrong name or an exception on screen).
TEST(DefeatHint, TheShippedTablesNameKindsAndTextsThatExist) {
    using namespace Kolvar;
    const size_t texts = ManagerLanguage::ListLanguageData().size();
    ASSERT_FALSE(UnitMatchup::List().empty());
    for (const UnitMatchup& row : UnitMatchup::List()) {
        EXPECT_NE(UnitData::GetData(row.id), nullptr) << row.id;
        for (const std::vector<int>* kinds : {&row.goodAgainst, &row.weakAgainst})
            for (int id : *kinds)
                EXPECT_NE(UnitData::GetData(id), nullptr) << row.id << " names " << id;
    }
    ASSERT_FALSE(DefeatHintRow::List().empty());
    for (const DefeatHintRow& row : DefeatHintRow::List()) {
        EXPECT_NE(UnitData::GetData(row.beatenBy), nullptr) << row.beatenBy;
        EXPECT_NE(UnitData::GetData(row.suggest), nullptr) << row.suggest;
        EXPECT_LT(static_cast<size_t>(row.textId), texts) << row.textId;
    }
}

}  // namespace
