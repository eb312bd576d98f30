// Rewards and upgrades through the real window, as a new player meets them: a fresh record
// plays level 1 to a win, the banner counts the stars and the reward in, the barracks buys
// Footman a level (the money counting down), a long press opens the unit card, and after a
// quit and a new start the level is still there and the campaign's battle sends Footmen with
// the upgraded health (the trace of `kolvar --headless --campaign` on the same data folder).
// Pictures of the banner and the barracks at a phone's size and a desktop's go to the test data
// folder, or to KOLVAR_SHOT_DIR when it is set (docs/ holds the ones made so).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "battle/BtnSpawn.h"
#include "battle/LogicGame.h"
#include "campaign/CampaignFlow.h"
#include "campaign/CampaignProgress.h"
#include "campaign/EconomyGate.h"
#include "campaign/LevelEconomy.h"
#include "campaign/UnitUpgrades.h"
#include "data/AttackData.h"
#include "data/UnitData.h"
#include "editor/ManagerScene.h"
#include "looks/BarracksViews.h"
#include "looks/RewardView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/ui/Text.h"
#include "sdl/CampaignWindowRun.h"
#include "sdl/SdlTestSupport.h"
#include "services/SaveFolder.h"
#include "services/events/ManagerEvent.h"
#include "services/lifecycle/ManagerGame.h"
#include "services/storage/SaveData.h"
#include "services/texts/ManagerLanguage.h"
#include "services/tutorial/ManagerTutorial.h"
#include "support/RunCommand.h"
#include "util/Ez.h"

using namespace Platform;
using namespace Kolvar;

namespace {

using KolvarTest::GameRun;

class BarracksThroughTheWindow : public KolvarTest::CampaignWindowTest {
  protected:
    // From home to the first battle, through the tutorial's ten steps.
    static void ToFirstBattle(GameRun& run) {
        run.Click("Canvas/Buttons/BtnPlay");
        ASSERT_EQ(run.Screen(), Campaign::MAP_SCENE);
        run.Click("Canvas/Road/Level1/Button");
        ASSERT_EQ(run.Screen(), ManagerScene::BATTLE_SCENE);
        ASSERT_NE(ManagerTutorial::Instance, nullptr);
        GameObject* cover = ManagerTutorial::Instance->nNode->gameObject();
        for (int step = 0; step < 10 && cover->activeSelf(); ++step)
            run.Click(cover->FindChild("TutorialControls")->FindChild("BtnNext"));
        run.Frame();
        ASSERT_FALSE(cover->activeSelf());
    }
    int LitStars(GameRun& run) {
        int lit = 0;
        for (int i = 1; i <= 3; ++i)
            lit += run.TextOf("Canvas/EndBanner/Panel/Reward/Star" + std::to_string(i)) == "\u2605";
        return lit;
    }

    KolvarTest::SaveFolder folder;
    KolvarTest::LogCapture log;
};

TEST_F(BarracksThroughTheWindow, AWinPaysAnUpgradeThatTheNextBattleAndTheNextStartKeep) {
    const int startMoney = SaveData().Money();
    const int reward = LevelEconomy::For(0).rewardMoney;
    int stars = 0;
    {
        GameRun run(1920, 1080);
        ToFirstBattle(run);
        ASSERT_TRUE(PlayWithFood(run, 10 * 400, 0.1f));
        ASSERT_GT(run.Battle()->coreAlly->hp, 0) << "the first level is won";
        stars = CampaignProgress::Instance().StarsOf(0);
        ASSERT_GE(stars, 1);

        // The banner shows after a moment; the stars light one by one, the reward counts up.
        GameObject* account = run.Find("Canvas/EndBanner/Panel/Reward");
        for (int f = 0; f < 120 && !account->ActiveInHierarchy(); ++f)
            run.Frame();
        ASSERT_TRUE(account->ActiveInHierarchy());
        EXPECT_EQ(LitStars(run), 0) << "the stars come in one by one";
        run.Frame(30);
        EXPECT_EQ(LitStars(run), 1);
        const std::string early = run.TextOf("Canvas/EndBanner/Panel/Reward/Money");
        run.Frame(120);
        EXPECT_EQ(LitStars(run), stars);
        EXPECT_EQ(run.TextOf("Canvas/EndBanner/Panel/Reward/Money"),
                  "Money +" + Ez::ConvertMoney(reward, false, false));
        EXPECT_NE(early, run.TextOf("Canvas/EndBanner/Panel/Reward/Money")) << "counted up";
        EXPECT_EQ(run.TextOf("Canvas/EndBanner/Panel/Reward/Exp"),
                  "Experience +" + Ez::ConvertMoney(LevelEconomy::For(0).rewardExp, false, false));
        // Winning level 1 raises the player to level 2, which unlocks the Shieldbearer.
        EXPECT_TRUE(run.Find("Canvas/EndBanner/Panel/Unlocked")->ActiveInHierarchy());
        EXPECT_EQ(run.TextOf("Canvas/EndBanner/Panel/Unlocked/Name"), "Shieldbearer");
        run.Picture("victory-banner");
        run.Resize(844, 390);
        run.Picture("victory-banner");
        run.Resize(1920, 1080);

        // The map's barracks: Footman at level 1, bought up once.
        run.Click("Canvas/EndBanner/Panel/Buttons/ButtonMap");
        ASSERT_EQ(run.Screen(), Campaign::MAP_SCENE);
        run.Click("Canvas/Barracks/BtnBarracks");
        ASSERT_EQ(run.Screen(), Campaign::BARRACKS_SCENE);
        EXPECT_EQ(run.TextOf("Canvas/Cards/Unit1/Level"), "Lv 1");
        EXPECT_EQ(run.TextOf("Canvas/Cards/Unit1/Health"), "320 \u2192 352");
        EXPECT_NE(run.engine.scene().Find("Canvas/Cards/Unit3"), nullptr) << "Shieldbearer";
        const int before = SaveData::Instance().Money();
        EXPECT_EQ(before, startMoney + reward);
        run.Click("Canvas/Cards/Unit1/BtnUpgrade");
        EXPECT_EQ(SaveData::Instance().Money(), before - 1000);
        EXPECT_EQ(UnitUpgrades::LevelOf(CampaignProgress::Instance(), 1), 2);
        run.Frame(3);
        const MoneyView* money = run.Find("Canvas/TopBar/Money")->GetComponent<MoneyView>();
        EXPECT_LT(money->shown(), before) << "counting down";
        EXPECT_GT(money->shown(), before - 1000);
        run.Frame(60);
        EXPECT_EQ(run.TextOf("Canvas/TopBar/Money"),
                  "Money: " + Ez::ConvertMoney(before - 1000, false, false));
        EXPECT_EQ(run.TextOf("Canvas/Cards/Unit1/Level"), "Lv 2");
        EXPECT_EQ(run.TextOf("Canvas/Cards/Unit1/Health"), "352 \u2192 384");
        run.Frame(90);  // the toast gone
        run.Picture("barracks");

        // A long press opens the unit card with what the Footman is good and weak against.
        run.Hold(run.Find("Canvas/Cards/Unit1/Face"), 0.7f);
        EXPECT_TRUE(run.Find("Canvas/UnitInfo/Panel")->activeSelf());
        EXPECT_EQ(run.TextOf("Canvas/UnitInfo/Panel/Good"), "Archer, Crossbowman, Mortar Crew");
        run.Picture("unit-card");
        run.Click("Canvas/UnitInfo/Panel/BtnClose");
        EXPECT_FALSE(run.Find("Canvas/UnitInfo/Panel")->activeSelf());
        // A quick tap on a card opens nothing.
        run.Click(run.Find("Canvas/Cards/Unit2/Face"));
        EXPECT_FALSE(run.Find("Canvas/UnitInfo/Panel")->activeSelf());

        // Escape (a phone's Back) closes the unit card first, then goes back to the map.
        run.Hold(run.Find("Canvas/Cards/Unit2/Face"), 0.7f);
        ASSERT_TRUE(run.Find("Canvas/UnitInfo/Panel")->activeSelf());
        SdlEvents::PushKey(run.window->WindowId(), kKeyEscape);
        run.Frame(2);
        EXPECT_FALSE(run.Find("Canvas/UnitInfo/Panel")->activeSelf());
        EXPECT_EQ(run.engine.scene().name(), Campaign::BARRACKS_SCENE);
        SdlEvents::PushKey(run.window->WindowId(), kKeyEscape);
        ASSERT_EQ(run.Screen(), Campaign::MAP_SCENE);
        run.Click("Canvas/TopBar/BtnHome");
        ASSERT_EQ(run.Screen(), Campaign::HOME_SCENE);
        run.Click("Canvas/Buttons/BtnQuit");
        EXPECT_TRUE(run.engine.QuitRequested());
    }
    EXPECT_NE(Files::ReadAll(CampaignProgress::FilePath(), 1 << 20, "the progress")
                  .find("\"upgrades\":{\"1\":2}"),
              std::string::npos);
    NewProcess();
    {
        GameRun run(844, 390);
        run.Click("Canvas/Buttons/BtnPlay");
        ASSERT_EQ(run.Screen(), Campaign::MAP_SCENE);
        run.Click("Canvas/Barracks/BtnBarracks");
        ASSERT_EQ(run.Screen(), Campaign::BARRACKS_SCENE);
        EXPECT_EQ(run.TextOf("Canvas/Cards/Unit1/Level"), "Lv 2") << "kept over a new start";
        EXPECT_EQ(run.TextOf("Canvas/TopBar/Money"),
                  "Money: " + Ez::ConvertMoney(startMoney + reward - 1000, false, false));
        run.Picture("barracks");
        // Shieldbearer bought up until a level costs more than is left: the money stays.
        int money = SaveData::Instance().Money();
        for (int i = 0; i < 10 && !run.Shows("Not enough money"); ++i) {
            money = SaveData::Instance().Money();
            run.Click("Canvas/Cards/Unit3/BtnUpgrade");
            run.Frame(20);  // the toast fades in
        }
        EXPECT_TRUE(run.Shows("Not enough money"));
        EXPECT_EQ(SaveData::Instance().Money(), money);
        EXPECT_LT(money, 5050);
        EXPECT_EQ(run.TextOf("Canvas/Cards/Unit3/Level"), "Lv 4");

        // The cards follow a change of language at once.
        SaveData::Instance().language = "vi";
        ManagerEvent::RaiseEvent(ManagerLanguage::EVENT_CHANGE_LANGUAGE);
        run.Frame(120);
        EXPECT_EQ(run.TextOf("Canvas/Cards/Unit1/Name"), "Bộ binh");
        EXPECT_EQ(run.TextOf("Canvas/Cards/Unit1/Level"), "Cấp 2");
        EXPECT_TRUE(run.Shows("Doanh trại"));
        run.Picture("barracks-vi");
    }

    // The next campaign battle for this record sends Footmen with the upgraded health.
    const KolvarTest::CommandOutcome battle = KolvarTest::RunCommand(
        std::string("KOLVAR_QUIET_LOG=1 '") + KOLVAR_KOLVAR_EXE +
        "' --headless --campaign --data-dir '" + folder.dir + "' --spawn 1:1 --trace -");
    ASSERT_EQ(battle.code, 0) << battle.output;
    std::istringstream lines(battle.output);
    bool found = false;
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"ev\":\"spawn\"") != std::string::npos &&
            line.find("\"by\":\"tap\"") != std::string::npos) {
            EXPECT_NE(line.find("\"id\":1,"), std::string::npos) << line;
            EXPECT_NE(line.find("\"hp\":352,"), std::string::npos) << line;
            found = true;
        }
    EXPECT_TRUE(found) << battle.output;
}

// A defeat: nothing sent, the enemy's Footmen take the core; the banner says what beat the
// player and what would help. Played at a quarter of a second a frame.
TEST_F(BarracksThroughTheWindow, ADefeatSaysWhatBeatThePlayerAndWhatWouldHelp) {
    SaveData::Instance().stepTuT = 10;
    GameRun run(1920, 1080);
    Campaign::PlayLevel(0);
    ASSERT_EQ(run.Screen(), ManagerScene::BATTLE_SCENE);
    LogicGame* game = run.Battle();
    for (int f = 0; f < 4 * 300 && game->PLAYING; ++f)
        run.Frame(1, 0.25f);
    ASSERT_LE(game->coreAlly->hp, 0);
    run.Frame(4, 0.5f);
    EXPECT_FALSE(run.Find("Canvas/EndBanner/Panel/Reward")->ActiveInHierarchy());
    EXPECT_TRUE(run.Find("Canvas/EndBanner/Panel/Hint")->ActiveInHierarchy());
    EXPECT_EQ(run.TextOf("Canvas/EndBanner/Panel/Hint/BeatenBy"), "Beaten by Footman");
    EXPECT_EQ(run.TextOf("Canvas/EndBanner/Panel/Hint/Text"),
              "Send Archers behind your front line against Footmen");
    run.Picture("defeat-banner");
}

}  // namespace
