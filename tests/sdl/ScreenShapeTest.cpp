// The screens on displays of every shape a phone or a desktop gives: no bars at the edges, every
// button on the screen and clear of the others, buttons a fingertip wide and captions readable on
// a 720-row phone. Then touch through SDL's own queue: two fingers on two spawn buttons in one
// frame spawn both, and a finger drags an editor widget as the mouse does.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/BattleScreen.h"
#include "app/EditorScreen.h"
#include "battle/BtnSpawn.h"
#include "battle/LogicGame.h"
#include "data/AttackData.h"
#include "data/UnitData.h"
#include "editor/ManagerScene.h"
#include "editor/ObjectPrefab.h"
#include "editor/WorldEditor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Text.h"
#include "sdl/SdlTestSupport.h"
#include "services/events/ManagerEvent.h"
#include "services/storage/SaveData.h"
#include "support/EngineFixture.h"
#include "ui/EasyButton.h"

using namespace Platform;
using namespace Kolvar;

namespace {

struct Shape {
    int width, height;
};
const Shape kShapes[] = {{2400, 1080}, {1920, 1080}, {1600, 720}, {1280, 720}, {1080, 1000}};

std::string Name(const Shape& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// A button's box in screen reference pixels (origin bottom left).
struct Box {
    float left, bottom, right, top;
};

Box BoxOf(const EasyButton& b, Vec2 screen) {
    const Rect r = b.img->WorldRect();
    const float x0 = std::min(r.x, r.x + r.w), y0 = std::min(r.y, r.y + r.h);
    return {x0 + screen.x / 2, y0 + screen.y / 2, x0 + std::abs(r.w) + screen.x / 2,
            y0 + std::abs(r.h) + screen.y / 2};
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// The buttons a player reaches on the screen: shown, with a picture that takes taps, outside the
// editor's placed widgets (which the designer puts where they like) and the service layers.
std::vector<const EasyButton*> ScreenButtons(const Scene& scene) {
    std::vector<const EasyButton*> out;
    for (int i = 0; i < scene.RootCount(); ++i) {
        std::vector<EasyButton*> all;
        scene.GetRoot(i)->GetComponentsInChildren(all, false);
        for (EasyButton* b : all) {
            if (!b->img || !b->img->raycastTarget) continue;
            bool skip = false;
            for (const GameObject* o = b->gameObject(); o; o = o->parent())
                skip = skip || o->name == "Widgets" || o->name == "Services";
            if (!skip) out.push_back(b);
        }
    }
    return out;
}

// Tables read again, no handlers left on the bus, the first level, a seeded generator.
void StartFresh(uint64_t seed) {
    UnitData::Unload();
    AttackData::Unload();
    ManagerEvent::ClearEvent();
    SaveData::Instance().lv = 0;
    Random::InitState(seed);
}

class ScreenShape : public KolvarTest::EngineFixture {
  protected:
    ScreenShape() {
        StartFresh(3);
        RegisterScreens(engine);
    }
    ~ScreenShape() override { ManagerEvent::ClearEvent(); }

    // The screen on a display of that shape after a second, drawn.
    std::unique_ptr<SoftwareCanvas> Show(const std::string& screen, const Shape& s) {
        backend.SetDisplaySize(s.width, s.height);
        engine.LoadSceneNow(screen);
        Step(60);
        auto canvas = std::make_unique<SoftwareCanvas>(s.width, s.height);
        canvas->Draw(engine.BuildDrawList());
        return canvas;
    }
    // The checks every screen passes on every shape.
    void CheckScreen(const std::string& screen, bool touch) {
        for (const Shape& s : kShapes) {
            SCOPED_TRACE(screen + " at " + Name(s));
            const std::unique_ptr<SoftwareCanvas> picture = Show(screen, s);
            // No bars: the renderer's own background shows nowhere along the edges.
            int bare = 0;
            for (int x = 0; x < s.width; x += 4)
                for (int y : {0, s.height - 1})
                    bare += static_cast<bool>(
                        KolvarTest::Near(picture->PixelAt(x, y), KolvarTest::kBackground, 0));
            for (int y = 0; y < s.height; y += 4)
                for (int x : {0, s.width - 1})
                    bare += static_cast<bool>(
                        KolvarTest::Near(picture->PixelAt(x, y), KolvarTest::kBackground, 0));
            EXPECT_EQ(bare, 0) << "edge pixels of the bare background";

            const Vec2 size = engine.ScreenSize();
            const float pixelsPerUnit = static_cast<float>(s.width) / size.x;
            const std::vector<const EasyButton*> buttons = ScreenButtons(engine.scene());
            ASSERT_FALSE(buttons.empty());
            for (size_t i = 0; i < buttons.size(); ++i) {
                const Box a = BoxOf(*buttons[i], size);
                const std::string name = buttons[i]->gameObject()->name;
                EXPECT_TRUE(a.left >= 0 && a.bottom >= 0 && a.right <= size.x && a.top <= size.y)
                    << name << " is not wholly on the screen";
                if (touch) {
                    EXPECT_GE(std::min(a.right - a.left, a.top - a.bottom) * pixelsPerUnit, 48)
                        << name << " is smaller than a fingertip";
                }
                for (size_t j = i + 1; j < buttons.size(); ++j)
                    EXPECT_FALSE(Overlap(a, BoxOf(*buttons[j], size)))
                        << name << " overlaps " << buttons[j]->gameObject()->name;
            }
        }
    }
};

TEST_F(ScreenShape, TheBattleFillsEveryShapeWithItsButtonsOnTheScreenAndApart) {
    CheckScreen(ManagerScene::BATTLE_SCENE, true);
    // Captions of the spawn buttons on a 720-row screen: 18 pixels or more.
    for (const Shape& s : {Shape{1280, 720}, Shape{1600, 720}}) {
        Show(ManagerScene::BATTLE_SCENE, s);
        const LogicGame* game = FindBattle(engine.scene());
        ASSERT_NE(game, nullptr);
        const float scale = static_cast<float>(s.width) / engine.ScreenSize().x;
        for (const BtnSpawn* b : game->listBtnSpawn)
            EXPECT_GE(b->btnSpawn->txt->fontSize * scale, 18) << Name(s);
    }
}

TEST_F(ScreenShape, TheEditorFillsEveryShapeWithItsBarsOnTheScreen) {
    CheckScreen(ManagerScene::EDITOR_SCENE, false);
}

// The field stays where the rules put it: the camera shows one world unit per reference pixel
// on every shape, with the cores at the same screen offsets from the centre.
TEST_F(ScreenShape, TheFieldKeepsItsScaleAndPlaceOnEveryShape) {
    for (const Shape& s : kShapes) {
        Show(ManagerScene::BATTLE_SCENE, s);
        const LogicGame* game = FindBattle(engine.scene());
        ASSERT_NE(game, nullptr);
        const Platform::Camera* camera =
            engine.scene().Find("Camera")->GetComponent<Platform::Camera>();
        EXPECT_NEAR(camera->PixelsPerUnit(), 1, 1e-4f) << Name(s);
        EXPECT_FLOAT_EQ(game->coreAlly->gameObject()->Position().x, kAllyCoreX) << Name(s);
        EXPECT_FLOAT_EQ(game->coreEnemy->gameObject()->Position().x, kEnemyCoreX) << Name(s);
        EXPECT_GE(engine.ScreenSize().x, 2 * kEnemyCoreX + 200) << "both cores on " << Name(s);
    }
}

// ---- Touch through the window -----------------------------------------------------------------

// A phone-shaped window (20:9) on SDL's dummy driver; fingers go through SDL's own queue.
class TouchThroughTheWindow : public KolvarTest::EngineFixture {
  protected:
    void Open(const std::string& screen) {
        StartFresh(5);
        RegisterBattleScreen(engine);
        RegisterEditorScreen(engine, editorFile);
        WindowOptions o;
        o.width = 1200;
        o.height = 540;
        window = KolvarTest::OpenTestWindow(engine, o);
        engine.LoadSceneNow(screen);
        Frame(2);
    }
    ~TouchThroughTheWindow() override {
        window.reset();
        ManagerEvent::ClearEvent();
    }
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            window->Frame(1.0f / 60.0f);
    }
    // Where an interface object stands, in screen reference pixels.
    Vec2 ScreenOf(const GameObject* o) const {
        const Vec3 p = o->Position();
        const Vec2 screen = engine.ScreenSize();
        return {screen.x / 2 + p.x, screen.y / 2 + p.y};
    }
    // A screen point as a part of the window (0..1, y down), where a finger lands.
    Vec2 FingerAt(Vec2 reference) const {
        const Vec2 w = window->InputLetterbox().ToWindow(reference);
        return {w.x / 1200, w.y / 540};
    }
    Vec2 FingerAt(const GameObject* o) const { return FingerAt(ScreenOf(o)); }
    void Finger(int64_t id, Vec2 at, SdlEvents::FingerPhase phase) {
        SdlEvents::PushFinger(window->WindowId(), id, at, phase);
    }

    std::string editorFile = std::string(KOLVAR_SOURCE_DIR) + "/tests/fixtures/trace/levels.json";
    std::unique_ptr<SdlWindow> window;
};

TEST_F(TouchThroughTheWindow, TwoFingersOnTwoSpawnButtonsInOneFrameSpawnBoth) {
    Open(ManagerScene::BATTLE_SCENE);
    LogicGame* game = FindBattle(engine.scene());
    ASSERT_NE(game, nullptr);
    ASSERT_GE(game->listBtnSpawn.size(), 2u);
    const BtnSpawn* first = game->listBtnSpawn[0];
    const BtnSpawn* second = game->listBtnSpawn[1];
    const size_t before = game->listAlly.size();
    using Phase = SdlEvents::FingerPhase;
    Finger(11, FingerAt(first->gameObject()), Phase::Down);
    Finger(12, FingerAt(second->gameObject()), Phase::Down);
    Finger(11, FingerAt(first->gameObject()), Phase::Up);
    Finger(12, FingerAt(second->gameObject()), Phase::Up);
    Frame();
    ASSERT_EQ(game->listAlly.size(), before + 2) << "both taps of the frame spawned";
    std::vector<int> ids;
    for (size_t i = before; i < game->listAlly.size(); ++i)
        ids.push_back(game->listAlly[i]->id);
    std::sort(ids.begin(), ids.end());
    std::vector<int> want{first->id, second->id};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(ids, want);
}

// A finger's drag moves a placed widget by as much as the same drag with the mouse.
TEST_F(TouchThroughTheWindow, AFingerDragsAnEditorWidgetAsTheMouseDoes) {
    Open(ManagerScene::EDITOR_SCENE);
    WorldEditor::WorldEditor* editor = WorldEditor::WorldEditor::Instance;
    ASSERT_NE(editor, nullptr);
    std::vector<WorldEditor::ObjectPrefab*> shown;
    for (WorldEditor::ObjectPrefab* p : editor->listPrefab)
        if (p->gameObject()->ActiveInHierarchy()) shown.push_back(p);
    ASSERT_GE(shown.size(), 2u) << "the fixture's first wave has two widgets";
    const Vec2 by{-150, 60};  // reference pixels
    using Phase = SdlEvents::FingerPhase;
    const uint32_t id = window->WindowId();

    // Each widget dragged from its card's centre in four moves, one by a finger, one by the mouse.
    for (const bool finger : {true, false}) {
        WorldEditor::ObjectPrefab* widget = shown[finger ? 0 : 1];
        const Vec3 before = widget->gameObject()->LocalPosition();
        const Vec2 from = ScreenOf(widget->image->gameObject());
        auto at = [&](int step) {
            return FingerAt(Vec2{from.x + by.x * step / 4, from.y + by.y * step / 4});
        };
        const Vec2 start = at(0);
        const auto toWindow = [](Vec2 part) { return Vec2{part.x * 1200, part.y * 540}; };
        if (finger)
            Finger(31, start, Phase::Down);
        else
            SdlEvents::PushMouseButton(id, toWindow(start), true);
        Frame();
        for (int step = 1; step <= 4; ++step) {
            const Vec2 p = at(step);
            if (finger)
                Finger(31, p, Phase::Move);
            else
                SdlEvents::PushMouseMotion(id, toWindow(p), true);
            Frame();
        }
        if (finger)
            Finger(31, at(4), Phase::Up);
        else
            SdlEvents::PushMouseButton(id, toWindow(at(4)), false);
        Frame();
        const Vec3 after = widget->gameObject()->LocalPosition();
        EXPECT_NEAR(after.x - before.x, by.x, 1.5f) << (finger ? "finger" : "mouse");
        EXPECT_NEAR(after.y - before.y, by.y, 1.5f) << (finger ? "finger" : "mouse");
    }
}

}  // namespace
