// The campaign played through the window from a fresh data folder, as a new player plays it:
// SDL's own event queue (the dummy video driver), clicks at window points on the real screens.
// Home, Play, the tutorial's ten steps, the first battle won with food, the map with level 2
// new; quit and start again: the map keeps level 2 and the money earned. Settings switches to
// Vietnamese and the home, map, battle and editor texts change at once. A spawn button greys
// out while the food is short and shows its cooldown sweep after a spawn, in the picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Application.h"
#include "battle/BtnSpawn.h"
#include "battle/LogicGame.h"
#include "campaign/CampaignFlow.h"
#include "campaign/CampaignProgress.h"
#include "campaign/EconomyGate.h"
#include "campaign/LevelEconomy.h"
#include "campaign/PopupSettings.h"
#include "data/AttackData.h"
#include "data/UnitData.h"
#include "editor/ManagerScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sdl/CampaignWindowRun.h"
#include "sdl/SdlTestSupport.h"
#include "services/SaveFolder.h"
#include "services/events/ManagerEvent.h"
#include "services/lifecycle/ManagerGame.h"
#include "services/storage/ManagerStorage.h"
#include "services/storage/SaveData.h"
#include "services/texts/ManagerLanguage.h"
#include "services/tutorial/ManagerTutorial.h"
#include "ui/EasyButton.h"
#include "util/Ez.h"

using namespace Platform;
using namespace Kolvar;

namespace {

using KolvarTest::GameRun;

class CampaignThroughTheWindow : public KolvarTest::CampaignWindowTest {
  protected:
    KolvarTest::SaveFolder folder;
    KolvarTest::LogCapture log;
};

TEST_F(CampaignThroughTheWindow, AFirstGameFromHomeToTheSecondLevelIsKeptForTheNextStart) {
    const int money = SaveData().Money();
    {
        GameRun run;
        EXPECT_TRUE(run.Shows("KOLVAR"));
        run.Click("Canvas/Buttons/BtnPlay");
        ASSERT_EQ(run.Screen(), Campaign::MAP_SCENE);
        EXPECT_EQ(run.TextOf("Canvas/Road/Level1/Status"), "New");
        EXPECT_EQ(run.TextOf("Canvas/Road/Level2/Status"), "Locked");
        run.Click("Canvas/Road/Level2/Button");  // locked: nothing opens, the map says why
        EXPECT_EQ(run.Screen(), Campaign::MAP_SCENE);
        run.Frame(10);
        EXPECT_TRUE(run.Shows("Win level 1 first"));
        run.Click("Canvas/Road/Level1/Button");
        ASSERT_EQ(run.Screen(), ManagerScene::BATTLE_SCENE);

        // The tutorial's ten steps, time frozen under each; Next goes on.
        LogicGame* game = run.Battle();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(ManagerTutorial::Instance, nullptr);
        GameObject* cover = ManagerTutorial::Instance->nNode->gameObject();
        for (int step = 0; step < 10; ++step) {
            ASSERT_EQ(SaveData::Instance().stepTuT, step);
            ASSERT_TRUE(cover->activeSelf()) << "step " << step;
            EXPECT_TRUE(run.Shows(ManagerTutorial::Instance->txtContent->text));
            run.Frame(30);
            EXPECT_FLOAT_EQ(game->timer, 0) << "time runs under step " << step;
            run.Click(cover->FindChild("TutorialControls")->FindChild("BtnNext"));
        }
        run.Frame();
        EXPECT_EQ(SaveData::Instance().stepTuT, 10);
        EXPECT_FALSE(cover->activeSelf());
        EXPECT_TRUE(Files::Exists(ManagerStorage::SavePath())) << "the tutorial's end saves";

        // The first battle, won by tapping whatever the food allows.
        ASSERT_TRUE(PlayWithFood(run, 60 * 400));
        EXPECT_GT(game->coreAlly->hp, 0);
        EXPECT_LE(game->coreEnemy->hp, 0);
        EXPECT_EQ(SaveData::Instance().lv, 1);
        const int earned = SaveData::Instance().Money() - money;
        EXPECT_EQ(earned, LevelEconomy::For(0).rewardMoney);

        // The banner offers Next, Retry and Map; the map has level 2 new.
        run.Frame(120);
        EXPECT_TRUE(run.Find("Canvas/EndBanner/Panel/Buttons/ButtonNext")->activeSelf());
        run.Click("Canvas/EndBanner/Panel/Buttons/ButtonMap");
        ASSERT_EQ(run.Screen(), Campaign::MAP_SCENE);
        EXPECT_EQ(run.TextOf("Canvas/Road/Level2/Status"), "New");
        EXPECT_NE(run.TextOf("Canvas/Road/Level1/Stars").find("\u2605"), std::string::npos);
        run.Click("Canvas/TopBar/BtnHome");
        ASSERT_EQ(run.Screen(), Campaign::HOME_SCENE);
        run.Click("Canvas/Buttons/BtnQuit");
        EXPECT_TRUE(run.engine.QuitRequested());
    }
    NewProcess();
    {
        GameRun run;
        run.Click("Canvas/Buttons/BtnPlay");
        ASSERT_EQ(run.Screen(), Campaign::MAP_SCENE);
        EXPECT_EQ(run.TextOf("Canvas/Road/Level2/Status"), "New");
        EXPECT_EQ(
            run.TextOf("Canvas/TopBar/Money"),
            "Money: " + Ez::ConvertMoney(money + LevelEconomy::For(0).rewardMoney, false, false));
        EXPECT_EQ(run.TextOf("Canvas/TopBar/Lv"), "Level 2");
    }
}

// Escape, as a phone's Back button arrives, goes back one screen at a time: a dialog closes
// first, the map goes home, and home asks before the game quits.
TEST_F(CampaignThroughTheWindow, BackClosesTheDialogThenGoesBackAScreenAndHomeAsksBeforeQuitting) {
    SaveData::Instance().stepTuT = 10;
    GameRun run;
    auto back = [&] {
        SdlEvents::PushKey(run.window->WindowId(), kKeyEscape);
        run.Frame(2);
    };
    run.Click("Canvas/Buttons/BtnPlay");
    ASSERT_EQ(run.Screen(), Campaign::MAP_SCENE);
    run.Click("Canvas/TopBar/BtnSettings");
    GameObject* settings = run.engine.scene().Find("Canvas/Services/Popups/PopupSettings");
    ASSERT_TRUE(settings && settings->activeSelf());
    back();
    EXPECT_FALSE(settings->activeSelf()) << "the dialog closes first";
    EXPECT_EQ(run.engine.scene().name(), Campaign::MAP_SCENE);
    back();
    ASSERT_EQ(run.Screen(), Campaign::HOME_SCENE);
    back();
    EXPECT_TRUE(run.Shows("Quit the game?"));
    EXPECT_FALSE(run.engine.QuitRequested());
    back();
    EXPECT_FALSE(run.Shows("Quit the game?")) << "Back again is the question's Cancel";
    EXPECT_FALSE(run.engine.QuitRequested());
    back();
    GameObject* message = run.engine.scene().Find("Canvas/Services/Popups/PopupMessage");
    ASSERT_NE(message, nullptr);
    run.Click(message->FindChild("Buttons")->FindChild("ButtonOK"));
    EXPECT_TRUE(run.engine.QuitRequested());
}

TEST_F(CampaignThroughTheWindow, SettingsSwitchEveryScreenToVietnameseAtOnce) {
    SaveData::Instance().stepTuT = 10;  // a player past the tutorial
    GameRun run;
    ASSERT_TRUE(run.Shows("Play"));
    run.Click("Canvas/Buttons/BtnSettings");
    GameObject* dialog = run.engine.scene().Find("Canvas/Services/Popups/PopupSettings");
    ASSERT_NE(dialog, nullptr) << "no settings dialog";
    ASSERT_TRUE(dialog->activeSelf());
    run.Click(dialog->FindChild("Switches")->FindChild("BtnLanguage"));
    EXPECT_EQ(SaveData::Instance().language, "vi");
    EXPECT_TRUE(run.Shows("Chơi")) << "home";
    EXPECT_TRUE(run.Shows("Trình chỉnh sửa màn"));
    EXPECT_FALSE(run.Shows("Play"));
    run.Click(dialog->FindChild("BtnClose"));

    run.Click("Canvas/Buttons/BtnPlay");
    ASSERT_EQ(run.Screen(), Campaign::MAP_SCENE);
    EXPECT_TRUE(run.Shows("Bản đồ màn chơi")) << "map";
    EXPECT_TRUE(run.Shows("Mới"));
    run.Click("Canvas/Road/Level1/Button");
    ASSERT_EQ(run.Screen(), ManagerScene::BATTLE_SCENE);
    run.Frame(2);
    EXPECT_TRUE(run.Shows("ĐỢT 1 / 3")) << "battle";
    EXPECT_TRUE(run.Shows("Màn 1"));
    EXPECT_TRUE(run.Shows("Bộ binh")) << "the unit names";
    run.engine.LoadScene(ManagerScene::EDITOR_SCENE);
    ASSERT_EQ(run.Screen(), ManagerScene::EDITOR_SCENE);
    EXPECT_TRUE(run.Shows("Lưu")) << "editor";
    EXPECT_TRUE(run.Shows("Bộ binh")) << "the editor's unit names";
    EXPECT_FALSE(run.Shows("Save"));
}

// The pixels of a box of the picture, as a sum of brightness.
long Brightness(const SoftwareCanvas& picture, Vec2 centre, int halfW, int halfH) {
    long sum = 0;
    for (int y = static_cast<int>(centre.y) - halfH; y <= static_cast<int>(centre.y) + halfH; ++y)
        for (int x = static_cast<int>(centre.x) - halfW; x <= static_cast<int>(centre.x) + halfW;
             ++x) {
            const auto p = KolvarTest::At(picture, x, y);
            sum += p.r + p.g + p.b;
        }
    return sum;
}

// The home screen starts without its settings dialog; the first tap on Settings makes it, and
// every later one shows that same dialog with the switches as they were left.
TEST_F(CampaignThroughTheWindow, TheSettingsDialogIsMadeWhenFirstShownAndKeepsItsSwitches) {
    GameRun run;
    const char* path = "Canvas/Services/Popups/PopupSettings";
    EXPECT_EQ(run.engine.scene().Find(path), nullptr) << "made before it was asked for";
    const bool music = SaveData::Instance().music;
    run.Click("Canvas/Buttons/BtnSettings");
    GameObject* dialog = run.Find(path);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->activeSelf());
    GameObject* musicSwitch = dialog->FindChild("Switches")->FindChild("BtnMusic");
    const std::string before = musicSwitch->GetComponent<EasyButton>()->txt->text;
    run.Click(musicSwitch);
    EXPECT_EQ(SaveData::Instance().music, !music) << "the switch took the tap";
    const std::string after = musicSwitch->GetComponent<EasyButton>()->txt->text;
    EXPECT_NE(after, before);
    run.Click(dialog->FindChild("BtnClose"));
    EXPECT_FALSE(dialog->activeSelf());

    run.Click("Canvas/Buttons/BtnSettings");
    EXPECT_TRUE(dialog->activeSelf()) << "the dialog made first is shown again";
    std::vector<PopupSettings*> dialogs;
    run.Find("Canvas/Services/Popups")->GetComponentsInChildren(dialogs);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(musicSwitch->GetComponent<EasyButton>()->txt->text, after);
}

TEST_F(CampaignThroughTheWindow, ASpawnButtonGreysOutWhenFoodIsShortAndSweepsItsCooldown) {
    SaveData::Instance().stepTuT = 10;
    GameRun run;
    Campaign::PlayLevel(0);
    ASSERT_EQ(run.Screen(), ManagerScene::BATTLE_SCENE);
    LogicGame* game = run.Battle();
    EconomyGate* gate = run.Gate();
    ASSERT_TRUE(game && gate);
    BtnSpawn* archer = nullptr;
    for (BtnSpawn* b : game->listBtnSpawn)
        if (b->gameObject()->activeSelf() && b->id == 2) archer = b;
    ASSERT_NE(archer, nullptr);
    run.Frame(60);  // past its first wait
    ASSERT_EQ(gate->Gate().Check(2), SpawnBlock::None);
    auto picture = [&] {
        auto canvas = std::make_unique<SoftwareCanvas>();
        canvas->Draw(run.engine.BuildDrawList());
        return canvas;
    };
    const Vec3 at = archer->gameObject()->Position();
    const Vec2 centre{960 + at.x, 540 + at.y};
    const long ready = Brightness(*picture(), centre, 60, 40);

    // A spawn pays its cost and starts the cooldown: the sweep darkens the button.
    run.Click(archer->gameObject());
    ASSERT_EQ(gate->Gate().Check(2), SpawnBlock::Cooldown);
    run.Frame();
    GameObject* sweep = archer->gameObject()->FindChild("Sweep");
    ASSERT_TRUE(sweep->activeSelf());
    const float full = sweep->GetComponent<Image>()->fillAmount;
    const long cooling = Brightness(*picture(), centre, 60, 40);
    EXPECT_LT(cooling, ready * 8 / 10) << "no sweep over the button";
    run.Frame(60);
    EXPECT_LT(sweep->GetComponent<Image>()->fillAmount, full) << "the sweep shrinks";

    // Short of food once the cooldown is over: the grey veil, and a tap does nothing.
    while (gate->Gate().Check(2) == SpawnBlock::Cooldown)
        run.Frame();
    if (gate->Gate().Check(2) != SpawnBlock::Food) {
        // Spend the food on footmen until the archer is short of it.
        for (int i = 0; i < 600 && gate->Gate().Check(2) != SpawnBlock::Food; ++i) {
            gate->gate.TryPay(1);
            run.Frame();
        }
    }
    ASSERT_EQ(gate->Gate().Check(2), SpawnBlock::Food);
    run.Frame();
    EXPECT_TRUE(archer->gameObject()->FindChild("Veil")->activeSelf());
    EXPECT_FALSE(sweep->activeSelf());
    // The dark face turns a light grey.
    const long grey = Brightness(*picture(), centre, 60, 40);
    EXPECT_GT(grey, ready * 13 / 10) << "no grey veil over the button";
    const size_t allies = game->listAlly.size();
    run.Click(archer->gameObject());
    EXPECT_EQ(game->listAlly.size(), allies) << "a tap short of food sends nothing";
}

}  // namespace

namespace {

TEST_F(CampaignThroughTheWindow, EscapePAndMinimisingPauseTheBattleAndTheSpeedSwitchDoublesIt) {
    SaveData::Instance().stepTuT = 10;
    GameRun run;
    Campaign::PlayLevel(0);
    ASSERT_EQ(run.Screen(), ManagerScene::BATTLE_SCENE);
    LogicGame* game = run.Battle();
    GameObject* panel = run.Find("Canvas/PausePanel");
    ASSERT_TRUE(game && panel);
    run.Frame(10);
    struct Case {
        const char* name;
        std::function<void()> pause;
    } cases[] = {
        {"Escape", [&] { SdlEvents::PushKey(run.window->WindowId(), kKeyEscape); }},
        {"P", [&] { SdlEvents::PushKey(run.window->WindowId(), kKeyP); }},
        {"the pause button", [&] { run.Click("Canvas/Services/PauseButton/Button"); }},
        {"minimising",
         [&] {
             SdlEvents::PushWindowChange(run.window->WindowId(),
                                         SdlEvents::WindowChange::Minimized);
             run.Frame();
             SdlEvents::PushWindowChange(run.window->WindowId(), SdlEvents::WindowChange::Restored);
         }},
    };
    for (const Case& c : cases) {
        c.pause();
        run.Frame(2);
        ASSERT_TRUE(panel->activeSelf()) << c.name;
        const float at = game->timer;
        run.Frame(30);
        EXPECT_FLOAT_EQ(game->timer, at) << c.name << ": the clock runs while paused";
        run.Click(panel->FindChild("Buttons")->FindChild("BtnResume"));
        run.Frame();
        EXPECT_FALSE(panel->activeSelf()) << c.name;
        const float resumed = game->timer;
        run.Frame(60);
        EXPECT_NEAR(game->timer - resumed, 1.0f, 0.05f) << c.name;
    }
    // 2x: a second of the window's clock is two of the battle's.
    run.Click("Canvas/Services/PauseButton/Button");
    run.Click(panel->FindChild("Buttons")->FindChild("BtnSpeed"));
    run.Click(panel->FindChild("Buttons")->FindChild("BtnResume"));
    run.Frame();
    const float before = game->timer;
    run.Frame(60);
    EXPECT_NEAR(game->timer - before, 2.0f, 0.1f);
    // The panel's caption follows a change of language.
    run.Click("Canvas/Services/PauseButton/Button");
    EXPECT_TRUE(run.Shows("Speed: 2x"));
    SaveData::Instance().language = "vi";
    ManagerEvent::RaiseEvent(ManagerLanguage::EVENT_CHANGE_LANGUAGE);
    run.Frame();
    EXPECT_TRUE(run.Shows("Tốc độ: 2x"));
    SaveData::Instance().language = "en";
    ManagerEvent::RaiseEvent(ManagerLanguage::EVENT_CHANGE_LANGUAGE);
    // Retry from the pause panel plays the same level again, at the speed chosen: the switch is
    // kept for the next battle, and the heads-up button beside the pause button sets it back.
    run.Click(panel->FindChild("Buttons")->FindChild("BtnRetry"));
    ASSERT_EQ(run.Screen(), ManagerScene::BATTLE_SCENE);
    run.Frame(2);
    EXPECT_FLOAT_EQ(ManagerGame::TIME_SCALE, 2);
    EXPECT_TRUE(run.Shows("2x"));
    run.Click("Canvas/Services/SpeedButton/Button");
    run.Frame();
    EXPECT_FLOAT_EQ(ManagerGame::TIME_SCALE, 1);
    EXPECT_TRUE(run.Shows("1x"));
    EXPECT_EQ(CampaignProgress::Instance().battleSpeed, 1);
}

// Pausing while a tutorial step is open shows the pause panel above the step, its buttons take
// taps, and Resume goes back to the step with the battle's clock still stopped.
TEST_F(CampaignThroughTheWindow, ThePauseWorksDuringTheTutorial) {
    GameRun run;
    Campaign::PlayLevel(0);
    ASSERT_EQ(run.Screen(), ManagerScene::BATTLE_SCENE);
    ASSERT_NE(ManagerTutorial::Instance, nullptr);
    GameObject* cover = ManagerTutorial::Instance->nNode->gameObject();
    GameObject* panel = run.Find("Canvas/PausePanel");
    LogicGame* game = run.Battle();
    ASSERT_TRUE(cover->activeSelf() && panel && game);
    run.Click("Canvas/Services/PauseButton/Button");
    ASSERT_TRUE(panel->activeSelf()) << "the pause button takes a tap above the step";
    run.Click(panel->FindChild("Buttons")->FindChild("BtnSpeed"));
    EXPECT_EQ(CampaignProgress::Instance().battleSpeed, 2) << "the panel's buttons take taps";
    run.Click(panel->FindChild("Buttons")->FindChild("BtnResume"));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(cover->activeSelf()) << "the step is still open";
    run.Frame(30);
    EXPECT_FLOAT_EQ(game->timer, 0) << "the step's frozen clock wins over the speed";
    SdlEvents::PushKey(run.window->WindowId(), kKeyEscape);
    run.Frame(2);
    EXPECT_TRUE(panel->activeSelf()) << "Escape pauses during a step too";
}

TEST_F(CampaignThroughTheWindow, SkippingTheTutorialStartsTheBattleAndSaving) {
    GameRun run;
    Campaign::PlayLevel(0);
    ASSERT_EQ(run.Screen(), ManagerScene::BATTLE_SCENE);
    ASSERT_NE(ManagerTutorial::Instance, nullptr);
    GameObject* cover = ManagerTutorial::Instance->nNode->gameObject();
    ASSERT_TRUE(cover->activeSelf());
    run.Click(cover->FindChild("TutorialControls")->FindChild("BtnNext"));
    EXPECT_EQ(SaveData::Instance().stepTuT, 1);
    run.Click(cover->FindChild("TutorialControls")->FindChild("BtnSkip"));
    run.Frame();
    EXPECT_EQ(SaveData::Instance().stepTuT, 10);
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_TRUE(Files::Exists(ManagerStorage::SavePath()));
    const float at = run.Battle()->timer;
    run.Frame(60);
    EXPECT_GT(run.Battle()->timer, at + 0.9f) << "the battle's clock runs after the tutorial";
}

// A damaged record that cannot be moved aside (every name it could be kept under is taken): the
// home screen says progress cannot be saved, the game plays from a new record, and the file is
// never written over.
TEST_F(CampaignThroughTheWindow, ADamagedRecordLeftAloneIsToldOnTheHomeScreenAndNeverSavedOver) {
    const std::string notice =
        "Your progress cannot be saved: the save file cannot be read and is left as it is";
    {
        GameRun fresh;
        EXPECT_FALSE(fresh.Shows(notice)) << "nothing to tell while saving works";
    }
    NewProcess();
    Files::WriteAllAtomic(folder.File(), "damaged");
    const std::time_t now = std::time(nullptr);
    for (std::time_t t = now; t <= now + 5; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        const std::string base = folder.File() + ".unreadable-" + stamp;
        for (int n = 1; n <= 1000; ++n)
            std::ofstream(n == 1 ? base : base + "-" + std::to_string(n)) << "taken";
    }
    GameRun run;
    EXPECT_TRUE(run.Shows(notice));
    run.Click("Canvas/Buttons/BtnPlay");
    EXPECT_EQ(run.Screen(), Campaign::MAP_SCENE) << "the map of a new record";
    Campaign::PlayLevel(0);
    ASSERT_EQ(run.Screen(), ManagerScene::BATTLE_SCENE);
    GameObject* cover = ManagerTutorial::Instance->nNode->gameObject();
    run.Click(cover->FindChild("TutorialControls")->FindChild("BtnSkip"));
    run.Frame(30);
    EXPECT_EQ(SaveData::Instance().stepTuT, 10);
    EXPECT_TRUE(run.Battle()->PLAYING);
    run.engine.SendApplicationQuit();
    EXPECT_EQ(Files::ReadAll(folder.File()), "damaged") << "the file is left as it is";
}

}  // namespace

namespace {

TEST_F(CampaignThroughTheWindow, ResetProgressAsksFirstThenStartsANewGameKeepingTheSettings) {
    SaveData& record = SaveData::Instance();
    record.stepTuT = 10;
    record.lv = 3;
    record.SetMoney(12345);
    record.music = false;
    CampaignProgress::Instance().Record(0, 3);
    ManagerStorage::SaveGame();
    CampaignProgress::Save();
    GameRun run;
    run.Click("Canvas/Buttons/BtnSettings");
    GameObject* dialog = run.Find("Canvas/Services/Popups/PopupSettings");
    GameObject* message = run.Find("Canvas/Services/Popups/PopupMessage");
    ASSERT_TRUE(dialog && message);
    // Cancel keeps everything.
    run.Click(dialog->FindChild("Switches")->FindChild("BtnReset"));
    ASSERT_TRUE(message->activeSelf());
    run.Click(message->FindChild("Buttons")->FindChild("ButtonCancel"));
    EXPECT_EQ(SaveData::Instance().lv, 3);
    // OK resets, on disk too, and opens the home screen.
    run.Click(dialog->FindChild("Switches")->FindChild("BtnReset"));
    ASSERT_TRUE(message->activeSelf());
    run.Click(message->FindChild("Buttons")->FindChild("ButtonOK"));
    EXPECT_EQ(run.Screen(), Campaign::HOME_SCENE);
    EXPECT_EQ(SaveData::Instance().lv, 0);
    EXPECT_EQ(SaveData::Instance().Money(), SaveData().Money());
    EXPECT_EQ(SaveData::Instance().stepTuT, 0);
    EXPECT_FALSE(SaveData::Instance().music) << "the settings stay";
    EXPECT_EQ(CampaignProgress::Instance().StarsOf(0), 0);
    NewProcess();
    EXPECT_EQ(SaveData::Instance().lv, 0);
    EXPECT_EQ(CampaignProgress::Instance().StarsOf(0), 0);
}

}  // namespace
