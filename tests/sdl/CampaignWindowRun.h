#pragma once
// The campaign's screens through a real window for the window tests: one run of the game
// (GameRun) and the fixture that starts each case as a new process would (CampaignWindowTest).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "battle/BtnSpawn.h"
#include "battle/LogicGame.h"
#include "campaign/CampaignFlow.h"
#include "campaign/CampaignProgress.h"
#include "campaign/EconomyGate.h"
#include "campaign/LevelEconomy.h"
#include "data/AttackData.h"
#include "data/UnitData.h"
#include "editor/ManagerScene.h"
#include "platform/backend/WindowRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Text.h"
#include "sdl/SdlTestSupport.h"
#include "services/events/ManagerEvent.h"
#include "services/lifecycle/ManagerGame.h"
#include "services/storage/SaveData.h"

namespace KolvarTest {

using Kolvar::EconomyGate;
using Kolvar::LogicGame;
using Kolvar::RegisterScreens;
namespace Campaign = Kolvar::Campaign;
using Platform::DrawItem;
using Platform::Files;
using Platform::GameObject;
using Platform::SdlEvents;
using Platform::SdlWindow;
using Platform::Text;
using Platform::Vec2;
using Platform::Vec3;
using Platform::WindowOptions;

// One run of the game in a window of w x h pixels, opened on the home screen.
struct GameRun {
    Platform::Engine engine;
    std::unique_ptr<SdlWindow> window;
    int width = 0, height = 0;

    explicit GameRun(int w = 960, int h = 540) : width(w), height(h) {
        RegisterScreens(engine);
        WindowOptions o;
        o.width = w;
        o.height = h;
        window = KolvarTest::OpenTestWindow(engine, o);
        engine.LoadSceneNow(Campaign::HOME_SCENE);
        Frame();
    }
    ~GameRun() { window.reset(); }

    void Frame(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i)
            window->Frame(dt);
    }
    // The window at another size, as a phone turned or a window dragged.
    void Resize(int w, int h) {
        width = w;
        height = h;
        window->SetSize(w, h);
        Frame(2);
    }
    GameObject* Find(const std::string& path) {
        GameObject* o = engine.scene().Find(path);
        EXPECT_NE(o, nullptr) << path << " on " << engine.scene().name();
        return o;
    }
    // A screen point (reference pixels from the centre) in window pixels.
    Vec2 WindowPoint(GameObject* o) {
        const Vec3 p = o->Position();
        const Vec2 screen = engine.ScreenSize();
        const float scale = static_cast<float>(height) / screen.y;
        return {(screen.x / 2 + p.x) * scale, (screen.y / 2 - p.y) * scale};
    }
    void Click(GameObject* o) {
        ASSERT_NE(o, nullptr);
        const Vec2 point = WindowPoint(o);
        SdlEvents::PushMouseButton(window->WindowId(), point, true);
        SdlEvents::PushMouseButton(window->WindowId(), point, false);
        Frame();
    }
    void Click(const std::string& path) { Click(Find(path)); }
    // A press held for seconds, then let go.
    void Hold(GameObject* o, float seconds) {
        ASSERT_NE(o, nullptr);
        const Vec2 point = WindowPoint(o);
        SdlEvents::PushMouseButton(window->WindowId(), point, true);
        Frame(static_cast<int>(seconds * 60) + 1);
        SdlEvents::PushMouseButton(window->WindowId(), point, false);
        Frame();
    }
    std::string Screen() {
        Frame(2);
        return engine.scene().name();
    }
    std::string TextOf(const std::string& path) {
        GameObject* o = Find(path);
        const Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "(no text)";
    }
    // Every text the frame shows.
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const DrawItem& item : engine.BuildDrawList().items)
            if (item.kind == DrawItem::Kind::Text && item.text) out.push_back(*item.text);
        return out;
    }
    // Whether the frame shows this text anywhere.
    bool Shows(const std::string& text) {
        const std::vector<std::string> all = Texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    LogicGame* Battle() {
        GameObject* o = engine.scene().Find("Battle");
        return o ? o->GetComponent<LogicGame>() : nullptr;
    }
    EconomyGate* Gate() {
        GameObject* o = engine.scene().Find("Economy");
        return o ? o->GetComponent<EconomyGate>() : nullptr;
    }
    void Picture(const std::string& name) {
        const char* dir = std::getenv("KOLVAR_SHOT_DIR");
        const std::filesystem::path out =
            std::filesystem::path(dir && *dir ? dir : Files::PersistentDataPath()) /
            (name + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
        window->SaveShownPicture(out.string());
        EXPECT_TRUE(std::filesystem::exists(out)) << out;
    }
};

// The campaign's screens through a window: every table and the record as a new process finds
// them, and the game's statics as a run starts.
class CampaignWindowTest : public ::testing::Test {
  protected:
    CampaignWindowTest() {
        Platform::Resources::SetRoot("");
        Kolvar::UnitData::Unload();
        Kolvar::AttackData::Unload();
        Kolvar::LevelEconomy::Unload();
        Kolvar::ManagerEvent::ClearEvent();
        NewProcess();
        Platform::Random::InitState(1);
        Kolvar::ManagerGame::TIME_SCALE = 1;
        Kolvar::ManagerScene::IsTest = false;
        Kolvar::ManagerScene::FromEditor = false;
    }
    ~CampaignWindowTest() override {
        NewProcess();
        Kolvar::ManagerEvent::ClearEvent();
        Kolvar::ManagerGame::TIME_SCALE = 1;
    }
    // What a new process would hold: nothing loaded.
    static void NewProcess() {
        Kolvar::SaveData::ForgetInstance();
        Kolvar::CampaignProgress::ForgetInstance();
    }
    // Plays the battle on screen by tapping every spawn button whenever the food rule lets it,
    // frames of dt, until it ends; false when it does not end within limit frames.
    static bool PlayWithFood(GameRun& run, int limit, float dt = 1.0f / 60.0f) {
        Kolvar::LogicGame* game = run.Battle();
        Kolvar::EconomyGate* gate = run.Gate();
        if (!game || !gate) return false;
        for (int f = 0; f < limit && game->PLAYING; ++f) {
            for (Kolvar::BtnSpawn* b : game->listBtnSpawn)
                if (b->gameObject()->activeSelf() &&
                    gate->Gate().Check(b->id) == Kolvar::SpawnBlock::None) {
                    run.Click(b->gameObject());
                    break;
                }
            run.Frame(1, dt);
        }
        return !game->PLAYING;
    }
};

}  // namespace KolvarTest
