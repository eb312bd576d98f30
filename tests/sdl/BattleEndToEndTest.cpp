// The battle screen played through the window as a player plays it: SDL's own event queue (the
// dummy video driver, the software renderer), clicks at window points, and the picture drawn by
// the software renderer. A tap on a spawn button puts its unit on the field where the picture
// shows it; when a core falls the banner tells the outcome, and Retry opens a new battle.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "app/Application.h"
#include "app/BattleScreen.h"
#include "app/EndBanner.h"
#include "app/SpawnDrag.h"
#include "battle/BtnSpawn.h"
#include "battle/LogicGame.h"
#include "battle/Unit.h"
#include "campaign/CampaignFlow.h"
#include "campaign/EconomyGate.h"
#include "data/AttackData.h"
#include "data/LevelFile.h"
#include "data/UnitData.h"
#include "editor/ManagerScene.h"
#include "platform/engine/Files.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SdlWindowRunner.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/ui/Text.h"
#include "sdl/SdlTestSupport.h"
#include "services/events/ManagerEvent.h"
#include "services/storage/SaveData.h"
#include "support/EngineFixture.h"

using namespace Platform;
using namespace Kolvar;

namespace {

// A 960 x 540 window: half the reference screen, no bars.
class BattleThroughTheWindow : public KolvarTest::EngineFixture {
  protected:
    BattleThroughTheWindow() {
        Resources::SetRoot("");
        UnitData::Unload();
        AttackData::Unload();
        ManagerEvent::ClearEvent();
        SaveData::Instance().lv = 0;
        Random::InitState(5);
        RegisterBattleScreen(engine);
        WindowOptions o;
        o.width = 960;
        o.height = 540;
        window = KolvarTest::OpenTestWindow(engine, o);
        engine.LoadSceneNow(ManagerScene::BATTLE_SCENE);
        Frame();  // the battle sets itself up
        game = FindBattle(engine.scene());
    }
    ~BattleThroughTheWindow() override {
        window.reset();
        ManagerEvent::ClearEvent();
    }

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            window->Frame(1.0f / 60.0f);
    }
    // A reference point (origin bottom left, y up) as a window point (origin top left, y down).
    static Vec2 WindowPoint(Vec2 reference) { return {reference.x / 2, (1080 - reference.y) / 2}; }
    // The reference point of an interface object, or of a field object (the camera's centre is
    // the screen's and one unit is one reference pixel).
    static Vec2 ScreenOf(const GameObject* o) {
        const Vec3 p = o->Position();
        return {960 + p.x, 540 + p.y};
    }
    void Click(Vec2 reference) {
        SdlEvents::PushMouseButton(window->WindowId(), WindowPoint(reference), true);
        SdlEvents::PushMouseButton(window->WindowId(), WindowPoint(reference), false);
    }
    BtnSpawn* ButtonFor(int id) {
        for (BtnSpawn* b : game->listBtnSpawn)
            if (b->gameObject()->activeSelf() && b->id == id) return b;
        return nullptr;
    }
    EndBanner* Banner() {
        return engine.scene().Find("Canvas")->FindChild("EndBanner")->GetComponent<EndBanner>();
    }
    // Pixels of the team blue in a box of the picture (reference pixels).
    static int AllyBluePixels(const SoftwareCanvas& picture, Vec2 centre, int halfW, int below,
                              int above) {
        int n = 0;
        for (int y = static_cast<int>(centre.y) - below; y <= static_cast<int>(centre.y) + above;
             ++y)
            for (int x = static_cast<int>(centre.x) - halfW;
                 x <= static_cast<int>(centre.x) + halfW; ++x) {
                const auto p = KolvarTest::At(picture, x, y);
                n += p.b > p.r + 70 && p.b > p.g + 25;
            }
        return n;
    }
    // The texts the frame shows.
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const DrawItem& item : engine.BuildDrawList().items)
            if (item.kind == DrawItem::Kind::Text && item.text) out.push_back(*item.text);
        return out;
    }

    std::unique_ptr<SdlWindow> window;
    LogicGame* game = nullptr;
};

TEST_F(BattleThroughTheWindow, ATappedSpawnButtonPutsItsUnitWhereThePictureShowsIt) {
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->PLAYING);
    BtnSpawn* footman = ButtonFor(1);
    ASSERT_NE(footman, nullptr);
    const size_t before = game->listAlly.size();

    Click(ScreenOf(footman->gameObject()));
    Frame();
    ASSERT_EQ(game->listAlly.size(), before + 1) << "the tap reached the button through SDL";
    const Unit* unit = game->listAlly.back();
    EXPECT_EQ(unit->id, 1);
    const Vec2 feet = ScreenOf(unit->gameObject());
    // 50 right of the allied core, and it has taken its first step of the frame.
    EXPECT_NEAR(feet.x, 960 + kAllyCoreX + 50, 2.f);

    // The unit's figure stands on its feet in the picture: its blue tabard over them, clear of
    // the keep behind it.
    Frame(2);
    SoftwareCanvas picture;
    picture.Draw(engine.BuildDrawList());
    const int onTorso = AllyBluePixels(picture, {feet.x, feet.y + 60}, 12, 20, 20);
    EXPECT_GT(onTorso, 40) << "no blue tabard over the unit's feet at " << feet.x << ", " << feet.y;
    const int farAway = AllyBluePixels(picture, {feet.x + 300, feet.y + 60}, 12, 20, 20);
    EXPECT_EQ(farAway, 0);
}

// A drag from a spawn button onto the lane sends its unit at the row where the finger lets go,
// brought into the tap band; while it is dragged the band, the row and a ghost of the unit show
// where it will stand. Let go back on the button it is a tap; let go off the lane, nothing.
TEST_F(BattleThroughTheWindow, ADragFromASpawnButtonSendsItsUnitAtTheRowWhereTheFingerLetsGo) {
    ASSERT_TRUE(game && game->PLAYING);
    BtnSpawn* archer = ButtonFor(2);
    ASSERT_NE(archer, nullptr);
    const Vec2 from = ScreenOf(archer->gameObject());
    GameObject* ghost = engine.scene().Find("Field/SpawnDrag/Ghost");
    GameObject* band = engine.scene().Find("Field/SpawnDrag/Band");
    ASSERT_TRUE(ghost && band);
    struct Case {
        const char* what;
        Vec2 to;      // reference point let go at
        bool sends;   // a unit joins the allies
        float row;    // at this row (NaN: any row of the band)
        bool finger;  // a finger rather than the mouse
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"high on the lane", {960 + kAllyCoreX + 400, 540 + 220}, true, 220, false},
        {"low on the lane, by finger", {960 - 100, 540 - 180}, true, -180, true},
        {"just above the band: its top row", {960 + kAllyCoreX + 200, 540 + 380}, true, 299, false},
        {"back on the button: a tap", {from.x + 12, from.y + 10}, true, nan, false},
        {"far above the lane: nothing", {960, 540 + 500}, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = game->listAlly.size();
        const uint32_t id = window->WindowId();
        auto part = [](Vec2 r) {
            Vec2 w = WindowPoint(r);
            return Vec2{w.x / 960, w.y / 540};
        };
        auto push = [&](Vec2 r, int phase) {
            if (c.finger)
                SdlEvents::PushFinger(id, 3, part(r),
                                      phase == 0   ? SdlEvents::FingerPhase::Down
                                      : phase == 1 ? SdlEvents::FingerPhase::Move
                                                   : SdlEvents::FingerPhase::Up);
            else if (phase == 1)
                SdlEvents::PushMouseMotion(id, WindowPoint(r), true);
            else
                SdlEvents::PushMouseButton(id, WindowPoint(r), phase == 0);
        };
        push(from, 0);
        for (int i = 1; i <= 4; ++i)
            push({from.x + (c.to.x - from.x) * i / 4, from.y + (c.to.y - from.y) * i / 4}, 1);
        Frame();
        EXPECT_TRUE(band->activeSelf()) << "the band shows while the unit is dragged";
        const bool onLane = c.sends && !std::isnan(c.row);
        EXPECT_EQ(ghost->activeSelf(), onLane);
        if (onLane) {
            EXPECT_NEAR(ghost->LocalPosition().x, kAllyCoreX + LogicGame::kBandAhead, 0.5f);
            EXPECT_NEAR(ghost->LocalPosition().y, c.row, 1.5f);
        }
        EXPECT_EQ(game->listAlly.size(), before) << "nothing is sent before the finger lets go";
        if (&c == &cases[0])  // the picture of a drag, for the docs
            SdlWindowRunner().WriteScreenshot(
                engine.BuildDrawList(),
                (std::filesystem::path(Files::PersistentDataPath()) / "battle-drag.png").string(),
                1920, 1080);
        push(c.to, 2);
        Frame();
        EXPECT_FALSE(band->activeSelf());
        EXPECT_FALSE(ghost->activeSelf());
        ASSERT_EQ(game->listAlly.size(), before + (c.sends ? 1 : 0));
        if (!c.sends) continue;
        const Unit* unit = game->listAlly.back();
        EXPECT_EQ(unit->id, 2);
        const float row = unit->gameObject()->LocalPosition().y;
        if (std::isnan(c.row)) {
            EXPECT_GE(row, LogicGame::kBandLow - 1.f);
            EXPECT_LT(row, LogicGame::kBandHigh + 1.f);
        } else {
            EXPECT_NEAR(row, c.row, 1.5f) << "it went at the row the finger let go at";
        }
    }
    EXPECT_EQ(CountLogs(LogType::Error) + CountLogs(LogType::Exception), 0);
}

// On a phone's screen, in the campaign's battle: a finger drags a Footman onto the lane; the
// food gate takes its price as for a tap, and the unit goes at the row where the finger let go.
TEST_F(BattleThroughTheWindow, OnAPhoneACampaignDropPaysItsFoodAndLandsAtItsRow) {
    window.reset();
    RegisterScreens(engine);
    WindowOptions o;
    o.width = 844;
    o.height = 390;
    window = KolvarTest::OpenTestWindow(engine, o);
    Campaign::PlayLevel(1);  // level 2: no tutorial
    Frame(3);
    game = FindBattle(engine.scene());
    const EconomyGate* gate = engine.scene().Find("Economy")->GetComponent<EconomyGate>();
    ASSERT_TRUE(game && game->PLAYING && gate);
    BtnSpawn* footman = ButtonFor(1);
    ASSERT_NE(footman, nullptr);
    for (int f = 0; f < 600 && gate->Gate().Check(1) != SpawnBlock::None; ++f)
        Frame();
    ASSERT_EQ(gate->Gate().Check(1), SpawnBlock::None);
    // Window points of the button and of row 150 on the lane, through the battle's camera.
    const Vec2 screen = engine.ScreenSize();
    const float scale = 390 / screen.y;
    auto toWindow = [&](Vec2 reference) {
        return Vec2{reference.x * scale / 844, (screen.y - reference.y) * scale / 390};
    };
    const Vec3 b = footman->gameObject()->Position();
    const Vec2 from{screen.x / 2 + b.x, screen.y / 2 + b.y};
    Vec2 to{screen.x / 2, from.y};
    for (int i = 0; i < 400; ++i, to.y += 2)  // up the screen until the lane's row 150
        if (auto row = LaneRowAt(engine.scene(), to); row && *row >= 150) break;
    const uint32_t id = window->WindowId();
    SdlEvents::PushFinger(id, 4, toWindow(from), SdlEvents::FingerPhase::Down);
    for (int i = 1; i <= 6; ++i)
        SdlEvents::PushFinger(
            id, 4, toWindow({from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6}),
            SdlEvents::FingerPhase::Move);
    Frame();
    const float food = gate->Gate().Food();
    const size_t allies = game->listAlly.size();
    SdlWindowRunner().WriteScreenshot(
        engine.BuildDrawList(),
        (std::filesystem::path(Files::PersistentDataPath()) / "battle-drag-844x390.png").string(),
        844, 390);
    SdlEvents::PushFinger(id, 4, toWindow(to), SdlEvents::FingerPhase::Up);
    Frame();
    ASSERT_EQ(game->listAlly.size(), allies + 1);
    EXPECT_NEAR(game->listAlly.back()->gameObject()->LocalPosition().y, 150, 3.f);
    EXPECT_NEAR(gate->Gate().Food(), food - UnitData::GetData(1)->cost, 1.f) << "the drop paid";
    EXPECT_EQ(CountLogs(LogType::Error) + CountLogs(LogType::Exception), 0);
}

TEST_F(BattleThroughTheWindow, TheBannerTellsTheOutcomeAndRetryOpensANewBattle) {
    struct Case {
        bool enemyFalls;
        const char* title;
        unsigned ribbon;
    };
    const Case cases[] = {{true, "Victory", 0x1e4fb8}, {false, "Defeat", 0x6b1d1d}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        game = FindBattle(engine.scene());
        ASSERT_TRUE(game && game->PLAYING);
        EndBanner* banner = Banner();
        Frame(30);
        EXPECT_FALSE(banner->shown()) << "no banner while the battle plays";

        (c.enemyFalls ? game->coreEnemy : game->coreAlly)->hp = 0;
        Frame();
        EXPECT_FALSE(game->PLAYING);
        Frame(80);  // the pause after the fall and the fade in
        ASSERT_TRUE(banner->shown());
        EXPECT_EQ(banner->victory(), c.enemyFalls);
        const std::vector<std::string> texts = Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.title), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Retry"), texts.end());
        EXPECT_EQ(std::find(texts.begin(), texts.end(), "Back to editor"), texts.end())
            << "no way back to an editor outside test play";
        SoftwareCanvas picture;
        picture.Draw(engine.BuildDrawList());
        EXPECT_TRUE(KolvarTest::Near(KolvarTest::At(picture, 960 - 470, 610),
                                     KolvarTest::Rgb(c.ribbon), 6));

        // A tap on the field is swallowed by the banner; Retry opens the battle screen anew.
        const size_t allies = game->listAlly.size();
        Click(ScreenOf(ButtonFor(1)->gameObject()));
        Frame();
        EXPECT_EQ(game->listAlly.size(), allies);
        Click(ScreenOf(banner->btnRetry->gameObject()));
        Frame(2);
        LogicGame* again = FindBattle(engine.scene());
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->PLAYING);
        EXPECT_GT(again->coreAlly->hp, 0);
        EXPECT_GT(again->coreEnemy->hp, 0);
        EXPECT_FALSE(Banner()->shown());
    }
    EXPECT_EQ(CountLogs(LogType::Error) + CountLogs(LogType::Exception), 0);
}

TEST_F(BattleThroughTheWindow, RetryInTestPlayPlaysTheSameLevelAndWaveAgain) {
    ManagerScene::IsTest = true;
    ManagerScene::Level = 1;
    ManagerScene::Wave = 2;
    ManagerScene::EditorLoadPath = ShippedLevelFile();
    engine.LoadSceneNow(ManagerScene::BATTLE_SCENE);
    Frame();
    game = FindBattle(engine.scene());
    ASSERT_TRUE(game && game->PLAYING);
    EXPECT_EQ(game->wave, 2);
    EXPECT_FALSE(ManagerScene::IsTest) << "the battle took the request";
    game->coreAlly->hp = 0;
    Frame(90);
    Click(ScreenOf(Banner()->btnRetry->gameObject()));
    Frame(2);
    game = FindBattle(engine.scene());
    ASSERT_TRUE(game && game->PLAYING);
    EXPECT_EQ(game->wave, 2);
    EXPECT_EQ(game->level.listWave.size(), 3u);
    EXPECT_FALSE(ManagerScene::IsTest);
}

}  // namespace
