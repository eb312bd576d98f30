// Every screen a player sees on a phone held sideways (844 x 390 display points) is readable
// and tappable: walking the frame's draw list, each text is drawn at least 11 points tall (its
// font size, shrunk as the renderer shrinks a text wider than its box, times the display's
// points per reference pixel) and each button a player can tap is at least 44 points on its
// short side. In English and in Vietnamese (the longer names). With KOLVAR_SHOT_DIR set, each
// screen measured is also written there as a picture, to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/BattleScreen.h"
#include "app/CampaignScreens.h"
#include "battle/LogicGame.h"
#include "battle/Unit.h"
#include "campaign/BattlePause.h"
#include "campaign/CampaignFlow.h"
#include "campaign/CampaignProgress.h"
#include "data/AttackData.h"
#include "data/UnitData.h"
#include "editor/ManagerScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sdl/ScreensFixture.h"
#include "services/events/ManagerEvent.h"
#include "services/storage/SaveData.h"
#include "support/EngineFixture.h"
#include "ui/EasyButton.h"

using namespace Platform;
using namespace Kolvar;

namespace {

constexpr int kWidth = 844, kHeight = 390;
constexpr float kLeastTextPoints = 11;
constexpr float kLeastButtonPoints = 44;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

class PhoneSizes : public KolvarTest::ScreensFixture {
  protected:
    PhoneSizes() : canvas(kWidth, kHeight) {}

    void Open(const std::string& screen, const std::string& language,
              const std::function<void()>& setUp) {
        SaveData::Instance().language = language;
        backend.SetDisplaySize(kWidth, kHeight);
        engine.LoadSceneNow(screen);
        Step(2);
        if (setUp) setUp();
        Step(90);
    }

    // Every text of the frame, as tall as the renderer draws it, in display points.
    void CheckTexts() {
        const float points = engine.PointsPerPixel();
        const DrawList& list = engine.BuildDrawList();
        for (const DrawItem& item : list.items) {
            if (item.kind != DrawItem::Kind::Text || !item.text || item.text->empty() ||
                item.color.a <= 0.05f)
                continue;
            float widest = 0;
            for (const std::string& line : Lines(*item.text))
                widest = std::max(widest, canvas.renderer().MeasureText(line, item.fontSize));
            const float scale = TextDrawScale(item.fontSize, 0, widest, std::abs(item.w));
            EXPECT_GE(item.fontSize * scale * points, kLeastTextPoints - 0.01f)
                << "\"" << *item.text << "\" at font " << item.fontSize << ", shrunk " << scale
                << " to a box " << item.w << " wide";
        }
    }

    // Every button a player can tap now, on its short side, in display points.
    void CheckButtons() {
        const float points = engine.PointsPerPixel();
        for (int i = 0; i < engine.scene().RootCount(); ++i) {
            std::vector<EasyButton*> all;
            engine.scene().GetRoot(i)->GetComponentsInChildren(all, false);
            for (const EasyButton* b : all) {
                if (!b->img || !b->img->raycastTarget || !b->img->enabled()) continue;
                const Rect r = b->img->WorldRect();
                EXPECT_GE(std::min(std::abs(r.w), std::abs(r.h)) * points,
                          kLeastButtonPoints - 0.01f)
                    << b->gameObject()->name << " is " << std::abs(r.w) << " x " << std::abs(r.h);
            }
        }
    }

    void Shoot(const std::string& name) {
        const char* dir = std::getenv("KOLVAR_SHOT_DIR");
        if (!dir || !*dir) return;
        canvas.Draw(engine.BuildDrawList());
        canvas.SavePng(std::string(dir) + "/phone-" + name + ".png");
    }

    // name: the pictures' name (none: the screen's).
    void CheckScreen(const std::string& screen, const std::function<void()>& setUp = {},
                     const std::string& name = {}) {
        for (const std::string language : {"en", "vi"}) {
            SCOPED_TRACE(screen + " in " + language);
            Open(screen, language, setUp);
            CheckTexts();
            CheckButtons();
            Shoot((name.empty() ? screen : name) + "-" + language);
        }
    }

    SoftwareCanvas canvas;
};

TEST_F(PhoneSizes, HomeAndSettings) {
    CheckScreen(Campaign::HOME_SCENE);
    CheckScreen(
        Campaign::HOME_SCENE, [] { ShowSettings(); }, "settings");
}

TEST_F(PhoneSizes, TheLevelMapAndTheBarracks) {
    CheckScreen(Campaign::MAP_SCENE);
    CheckScreen(Campaign::BARRACKS_SCENE);
}

TEST_F(PhoneSizes, TheFirstBattleWithItsTutorial) {
    CheckScreen(ManagerScene::BATTLE_SCENE, {}, "tutorial");
}

// Free spawning shows every kind's name, the longest ones on two lines.
TEST_F(PhoneSizes, TheBattleWithEveryKindsName) {
    SaveData::Instance().stepTuT = 10;
    CheckScreen(
        ManagerScene::BATTLE_SCENE, [] { CampaignProgress::Instance().freeSpawning = true; },
        "every-kind");
}

TEST_F(PhoneSizes, TheBattlePausedAndEnded) {
    SaveData::Instance().stepTuT = 10;  // past the tutorial
    CheckScreen(ManagerScene::BATTLE_SCENE);
    CheckScreen(
        ManagerScene::BATTLE_SCENE,
        [this] {
            GameObject* o = engine.scene().Find("Canvas");
            BattlePause* pause = o ? o->GetComponent<BattlePause>() : nullptr;
            ASSERT_NE(pause, nullptr);
            pause->Pause();
        },
        "pause");
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "victory" : "defeat");
        CheckScreen(
            ManagerScene::BATTLE_SCENE,
            [&] {
                LogicGame* game = FindBattle(engine.scene());
                ASSERT_NE(game, nullptr);
                (won ? game->coreEnemy : game->coreAlly)->hp = 0;
            },
            won ? "victory" : "defeat");
    }
}

}  // namespace
