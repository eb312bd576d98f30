// The player's screens as a player holds them: a phone sideways (844 x 390 and 2400 x 1080), a
// tablet (1280 x 800) and a desktop (1920 x 1080), in English and in Vietnamese (the longer
// texts). On each, every button a player can tap is a finger high and wide, wholly on the screen,
// clear of a phone's rounded corners, apart from the others, and its texts (measured with the
// renderer's own font) stay inside it with room at both ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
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
#include "looks/Theme.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"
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

struct Shape {
    int width, height;
    bool phone;  // held sideways: rounded corners and a notch at the sides
};
const Shape kShapes[] = {
    {844, 390, true}, {2400, 1080, true}, {1280, 800, false}, {1920, 1080, false}};

// A box in screen reference units, centred on the screen's middle.
struct Box {
    float left, bottom, right, top;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
};

Box BoxOf(const Graphic& g) {
    const Rect r = g.WorldRect();
    const float x0 = std::min(r.x, r.x + r.w), y0 = std::min(r.y, r.y + r.h);
    return {x0, y0, x0 + std::abs(r.w), y0 + std::abs(r.h)};
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

bool InDialog(const EasyButton& b) {
    for (const GameObject* o = b.gameObject(); o; o = o->parent())
        if (o->name == "Popups") return true;
    return false;
}

// The buttons a player can tap now: shown and taking taps; only the open dialog's while a
// dialog covers the screen.
std::vector<const EasyButton*> TappableButtons(const Scene& scene) {
    std::vector<const EasyButton*> out;
    for (int i = 0; i < scene.RootCount(); ++i) {
        std::vector<EasyButton*> all;
        scene.GetRoot(i)->GetComponentsInChildren(all, false);
        for (const EasyButton* b : all)
            if (b->img && b->img->raycastTarget && b->img->enabled()) out.push_back(b);
    }
    if (std::any_of(out.begin(), out.end(), [](const EasyButton* b) { return InDialog(*b); }))
        std::erase_if(out, [](const EasyButton* b) { return !InDialog(*b); });
    return out;
}

// The shown texts of a button's object and its children.
std::vector<const Text*> TextsOf(const EasyButton& b) {
    std::vector<Text*> all;
    b.gameObject()->GetComponentsInChildren(all, false);
    std::vector<const Text*> out;
    for (const Text* t : all)
        if (!t->text.empty() && t->enabled()) out.push_back(t);
    return out;
}

class ScreenFit : public KolvarTest::ScreensFixture {
  protected:
    // Opens screen on a display of shape s in language, runs setUp and a second and a half.
    void Open(const std::string& screen, const Shape& s, const std::string& language,
              const std::function<void()>& setUp) {
        SaveData::Instance().language = language;
        backend.SetDisplaySize(s.width, s.height);
        engine.LoadSceneNow(screen);
        Step(2);
        if (setUp) setUp();
        Step(90);
    }

    // Every check on the screen as it stands now.
    void CheckButtons(const Shape& s, SoftwareCanvas& canvas) {
        const Theme& theme = GetTheme();
        const Vec2 screen = engine.ScreenSize();
        const float pixels = static_cast<float>(s.width) / screen.x;  // per reference unit
        const float side = s.phone ? theme.sizes.safeSide : 0;
        const std::vector<const EasyButton*> buttons = TappableButtons(engine.scene());
        ASSERT_FALSE(buttons.empty());
        for (size_t i = 0; i < buttons.size(); ++i) {
            const Box a = BoxOf(*buttons[i]->img);
            const std::string name = buttons[i]->gameObject()->name;
            EXPECT_TRUE(a.left >= -screen.x / 2 + side && a.right <= screen.x / 2 - side &&
                        a.bottom >= -screen.y / 2 && a.top <= screen.y / 2)
                << name << " at x " << a.left << ".." << a.right << ", y " << a.bottom << ".."
                << a.top << " is not on the screen clear of its sides";
            EXPECT_GE(std::min(a.Width(), a.Height()), theme.sizes.touch)
                << name << " is smaller than a finger";
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(Overlap(a, BoxOf(*buttons[j]->img)))
                    << name << " overlaps " << buttons[j]->gameObject()->name;
            for (const Text* text : TextsOf(*buttons[i])) {
                // On the plate it is written on (the button's face when it has none of its own),
                // drawn as the renderer draws it: as wide as measured, shrunk to its box.
                const GameObject* holder = text->gameObject()->parent();
                const Image* plate = holder ? holder->GetComponent<Image>() : nullptr;
                const Box under = plate ? BoxOf(*plate) : BoxOf(*buttons[i]->img);
                const Box box = BoxOf(*text);
                const float width = std::min(
                    canvas.renderer().MeasureText(text->text, text->fontSize), box.Width());
                const float left = text->align < 0   ? box.left
                                   : text->align > 0 ? box.right - width
                                                     : (box.left + box.right - width) / 2;
                EXPECT_GE((left - under.left) * pixels, 2)
                    << "\"" << text->text << "\" on " << name;
                EXPECT_GE((under.right - left - width) * pixels, 2)
                    << "\"" << text->text << "\" on " << name;
            }
        }
    }

    void CheckEveryShape(const std::string& screen, const std::function<void()>& setUp = {}) {
        for (const std::string language : {"en", "vi"})
            for (const Shape& s : kShapes) {
                SCOPED_TRACE(screen + " at " + std::to_string(s.width) + "x" +
                             std::to_string(s.height) + " in " + language);
                SoftwareCanvas canvas(s.width, s.height);
                Open(screen, s, language, setUp);
                CheckButtons(s, canvas);
            }
    }
};

TEST_F(ScreenFit, HomeAndItsSettings) {
    CheckEveryShape(Campaign::HOME_SCENE);
    CheckEveryShape(Campaign::HOME_SCENE, [] { ShowSettings(); });
}

TEST_F(ScreenFit, TheLevelMap) {
    CheckEveryShape(Campaign::MAP_SCENE);
}

TEST_F(ScreenFit, TheFirstBattleWithItsTutorial) {
    CheckEveryShape(ManagerScene::BATTLE_SCENE);
}

TEST_F(ScreenFit, TheBattlePausedAndItsEndBanner) {
    auto battle = [this] { return FindBattle(engine.scene()); };
    SaveData::Instance().stepTuT = 10;  // past the tutorial
    CheckEveryShape(ManagerScene::BATTLE_SCENE, [this] {
        GameObject* o = engine.scene().Find("Canvas");
        BattlePause* pause = o ? o->GetComponent<BattlePause>() : nullptr;
        ASSERT_NE(pause, nullptr);
        pause->Pause();
    });
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "victory" : "defeat");
        CheckEveryShape(ManagerScene::BATTLE_SCENE, [&] {
            LogicGame* game = battle();
            ASSERT_NE(game, nullptr);
            (won ? game->coreEnemy : game->coreAlly)->hp = 0;
        });
    }
}

// The tutorial's step about waves lights up the wave in the bar along the top, on every shape.
TEST_F(ScreenFit, TheTutorialsWaveStepMarksTheWaveInTheTopBar) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        Open(ManagerScene::BATTLE_SCENE, s, "en", {});
        const GameObject* mark = engine.scene().Find("Canvas/TutorialMarks/Wave");
        const GameObject* wave = engine.scene().Find("Canvas/Hud/Wave");
        ASSERT_TRUE(mark && wave);
        const Box lit = BoxOf(*mark->GetComponent<Image>());
        const Box shown = BoxOf(*wave->GetComponent<Text>());
        EXPECT_TRUE(lit.left <= shown.left && shown.right <= lit.right &&
                    lit.bottom <= shown.bottom && shown.top <= lit.top)
            << "the mark's y " << lit.bottom << ".." << lit.top << ", the wave's " << shown.bottom
            << ".." << shown.top;
    }
}

}  // namespace
