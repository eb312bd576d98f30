// The window through SDL's own event path (the dummy video driver, the software renderer):
// pushed mouse, touch and keyboard events reach the engine's components; window and app
// events become pause, resume and quit.

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/engine/Files.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "sdl/SdlTestSupport.h"
#include "services/SaveFolder.h"
#include "services/lifecycle/ManagerGame.h"
#include "support/EngineFixture.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// A button-like component: it notes every pointer event it is sent.
struct Probe : ComponentBase<Probe> {
    std::vector<std::string> events;
    PointerEvent last;
    unsigned PointerEvents() const override {
        return kPointerDown | kPointerUp | kPointerClick | kPointerExit | kPointerBeginDrag |
               kPointerDrag | kPointerEndDrag;
    }
    void Note(const char* what, const PointerEvent& e) {
        events.push_back(what);
        last = e;
    }
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
    void OnPointerExit(const PointerEvent& e) override { Note("exit", e); }
    void OnBeginDrag(const PointerEvent& e) override { Note("begin", e); }
    void OnDrag(const PointerEvent& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Note("end", e); }
};

// Notes the application's pause, resume and quit.
struct AppProbe : ComponentBase<AppProbe> {
    std::vector<std::string> events;
    void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { events.push_back("quit"); }
};

// Holds the quit until told to let it go, as a screen with unsaved work does.
struct QuitHolder : ComponentBase<QuitHolder> {
    int asked = 0;
    bool OnQuitRequest() override {
        ++asked;
        return false;
    }
};

using Events = std::vector<std::string>;

class Window : public KolvarTest::EngineFixture {
  protected:
    void Open(int width = 960, int height = 540, bool softwareRenderer = false) {
        WindowOptions o;
        o.width = width;
        o.height = height;
        o.softwareRenderer = softwareRenderer;
        window = KolvarTest::OpenTestWindow(engine, o);
        id = window->WindowId();
        canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
    }
    ~Window() override { window.reset(); }

    // A 200 x 100 button at the centre of the screen.
    Probe* Button() {
        GameObject* o = Make("Button", canvas);
        o->AddComponent<Image>()->size = {200, 100};
        return o->AddComponent<Probe>();
    }
    void Frame() { window->Frame(1.0f / 60.0f); }
    void Click(Vec2 p) {
        SdlEvents::PushMouseButton(id, p, true);
        SdlEvents::PushMouseButton(id, p, false);
    }

    std::unique_ptr<SdlWindow> window;
    uint32_t id = 0;
    GameObject* canvas = nullptr;
};

// A real display's window draws with the hardware renderer where it has one (under Xvfb, Mesa's
// OpenGL), else with ours; the dummy driver has only ours. Either shows the frame it drew.
TEST_F(Window, OpensOnTheRendererItsDisplayOffersAndShowsItsFrame) {
    Open();
    if (KolvarTest::WindowTestDriver() == "dummy")
        EXPECT_EQ(window->RendererName(), "software");
    else
        EXPECT_NE(window->RendererName(), "unknown");
    EXPECT_EQ(engine.ScreenAspect(), 1920.0f / 1080.0f);
    Frame();  // draws and shows a frame
    EXPECT_EQ(window->ShownPixel(480, 270) & 0xFFFFFFu, 0x1B2430u) << "the screen's background";
    EXPECT_EQ(CountLogs(LogType::Error) + CountLogs(LogType::Exception), 0);
}

// The picture of either renderer is the whole window: the screen takes its 4:3 shape, so a
// picture stretched over the screen reaches the window's top edge and a design-screen one leaves
// the screen's background above and below it, never a bar.
TEST_F(Window, EitherRendererShowsOurDrawnPictureOverTheWindowAndFollowsItsSize) {
    for (const bool software : {false, true}) {
        SCOPED_TRACE(software ? "our software renderer" : "the display's renderer");
        Open(800, 600, software);
        GameObject* o = Make("Red", canvas);
        auto* image = o->AddComponent<Image>();
        image->size = {1920, 1080};
        image->color = Color::Hex(0xFF0000);
        Frame();
        EXPECT_EQ(window->ShownPixel(400, 300), 0xFFFF0000u);
        EXPECT_EQ(window->ShownPixel(400, 10) & 0xFFFFFFu, 0x1B2430u) << "the background";
        auto* fill = o->AddComponent<Anchor>();
        fill->spec = {Edge::Stretch, Edge::Stretch, {0, 0}};
        Frame();
        EXPECT_EQ(window->ShownPixel(400, 1), 0xFFFF0000u);
        // A smaller window: the frames draw at its size once the window system has applied it
        // (a real display answers the program's own resize a moment later).
        window->SetSize(400, 300);
        Frame();
        for (int i = 0; i < 50 && window->ShownPixel(200, 150) != 0xFFFF0000u; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Frame();
        }
        EXPECT_EQ(window->ShownPixel(200, 150), 0xFFFF0000u);
        EXPECT_EQ(window->ShownPixel(200, 1), 0xFFFF0000u);
        window.reset();
        canvas->SetActive(false);  // the next window draws its own
    }
    EXPECT_EQ(CountLogs(LogType::Error) + CountLogs(LogType::Exception), 0);
}

// The pixel (x, y) of a PNG file as 0xAARRGGBB, read back through SDL_image.
uint32_t SavedPixel(const std::string& file, int x, int y) {
    SDL_Surface* loaded = SdlPictures::Load(SDL_RWFromFile(file.c_str(), "rb"));
    if (!loaded) return 0;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    uint32_t pixel = 0;
    std::memcpy(&pixel, static_cast<const char*>(argb->pixels) + y * argb->pitch + x * 4, 4);
    SDL_FreeSurface(argb);
    return pixel;
}

// An OpenGL that rasterises on the processor (Mesa's under Xvfb) is passed over for our own
// renderer, shown through the window's surface; kept on request, it shows the same picture, and
// the window's saved picture is what it shows.
TEST_F(Window, AnOpenGlOnTheProcessorIsPassedOverForOurRendererShowingTheSamePicture) {
    if (KolvarTest::WindowTestDriver() == "dummy") GTEST_SKIP() << "the dummy driver has no GL";
    uint32_t shown[2][3] = {};
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "OpenGL kept" : "as the window opens");
        WindowOptions o;
        o.width = 640;
        o.height = 360;
        o.keepSoftwareGl = keep;
        window = KolvarTest::OpenTestWindow(engine, o);
        if (!keep && window->RendererName() != "software") {
            GTEST_SKIP() << "this display's renderer is " << window->RendererName();
        }
        if (keep) {
            EXPECT_EQ(window->RendererName(), "opengl");
        }
        canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
        auto* image = Make("Red", canvas)->AddComponent<Image>();
        image->size = {960, 540};
        image->color = Color::Hex(0xFF0000);
        Frame();
        shown[keep][0] = window->ShownPixel(320, 180);
        shown[keep][1] = window->ShownPixel(10, 10);
        const fs::path file = fs::temp_directory_path() / "kolvar-window-shown.png";
        window->SaveShownPicture(file.string());
        shown[keep][2] = SavedPixel(file.string(), 320, 180);
        fs::remove(file);
        window.reset();
        canvas->SetActive(false);
    }
    EXPECT_EQ(shown[0][0], 0xFFFF0000u);
    EXPECT_EQ(shown[0][1] & 0xFFFFFFu, 0x1B2430u) << "the background";
    EXPECT_EQ(shown[0][2], shown[0][0]) << "the saved picture is the shown one";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(shown[0][i], shown[1][i]) << "the same pixel from both renderers, " << i;
    EXPECT_EQ(CountLogs(LogType::Error) + CountLogs(LogType::Exception), 0);
}

TEST_F(Window, AMouseClickIsPressReleaseAndClickAtReferencePixels) {
    Open();
    Probe* b = Button();
    Click({480, 270});  // the window's centre: half the reference screen's size
    Frame();
    EXPECT_EQ(b->events, (Events{"down", "up", "click"}));
    EXPECT_EQ(b->last.position, (Vec2{960, 540}));
    EXPECT_EQ(b->last.pointerId, 0);
}

TEST_F(Window, PressingThenLeavingGivesExitAndDragButNoClick) {
    Open();
    Probe* b = Button();
    SdlEvents::PushMouseButton(id, {480, 270}, true);
    SdlEvents::PushMouseMotion(id, {480, 50}, true);  // near the top: reference y 980
    SdlEvents::PushMouseButton(id, {480, 50}, false);
    Frame();
    EXPECT_EQ(b->events, (Events{"down", "exit", "begin", "drag", "up", "end"}));
    EXPECT_EQ(b->last.position, (Vec2{960, 980}));
}

// A square window's screen is 1920 x 1920 reference pixels, all of it on the window: its
// corners take presses, and a press dragged off the window stays on the screen's edge.
TEST_F(Window, TheScreenTakesTheWindowsShapeAndEveryPointOfIt) {
    Open(1000, 1000);
    EXPECT_EQ(engine.ScreenSize(), (Vec2{1920, 1920}));
    Probe* b = Button();
    GameObject* corner = Make("Corner", canvas);
    corner->SetLocalPosition({-960 + 100, 960 - 50, 0});  // the screen's top-left corner
    corner->AddComponent<Image>()->size = {200, 100};
    Probe* c = corner->AddComponent<Probe>();
    Click({10, 10});
    Frame();
    EXPECT_EQ(c->events, (Events{"down", "up", "click"}));
    Click({500, 500});
    Frame();
    EXPECT_EQ(b->events, (Events{"down", "up", "click"}));
    EXPECT_NEAR(b->last.position.x, 960, 1e-3f);
    EXPECT_NEAR(b->last.position.y, 960, 1e-3f);
    SdlEvents::PushMouseButton(id, {500, 500}, true);
    SdlEvents::PushMouseMotion(id, {500, -100}, true);
    SdlEvents::PushMouseButton(id, {500, -100}, false);
    Frame();
    EXPECT_NEAR(b->last.position.x, 960, 1e-3f);
    EXPECT_EQ(b->last.position.y, 1920);
}

TEST_F(Window, ATouchIsAClickOfItsOwnPointer) {
    Open();
    Probe* b = Button();
    SdlEvents::PushFinger(id, 77, {0.5f, 0.5f}, SdlEvents::FingerPhase::Down);
    SdlEvents::PushFinger(id, 77, {0.5f, 0.5f}, SdlEvents::FingerPhase::Up);
    Frame();
    EXPECT_EQ(b->events, (Events{"down", "up", "click", "exit"}))
        << "a lifted finger hovers nothing";
    EXPECT_EQ(b->last.pointerId, 1);
    EXPECT_EQ(b->last.position, (Vec2{960, 540}));
}

TEST_F(Window, TypedTextReachesTheFocusedInputFieldWithTextInputOnOnlyMeanwhile) {
    Open();
    GameObject* o = Make("Field", canvas);
    auto* field = o->AddComponent<InputField>();
    field->size = {400, 60};
    Frame();
    EXPECT_FALSE(window->textInputActive());
    Click({480, 270});
    Frame();
    ASSERT_TRUE(field->focused());
    EXPECT_TRUE(window->textInputActive());
    // Longer than one SDL text event holds; split between characters.
    SdlEvents::PushText(id, "Tiếng Việt có dấu: ạ ặ ễ ộ ữ đ!");
    SdlEvents::PushKey(id, kKeyBackspace);
    Frame();
    EXPECT_EQ(field->text, "Tiếng Việt có dấu: ạ ặ ễ ộ ữ đ");
    SdlEvents::PushKey(id, kKeyReturn);
    Frame();
    EXPECT_FALSE(field->focused());
    EXPECT_FALSE(window->textInputActive());
    SdlEvents::PushText(id, "lost");  // no field has the focus
    Frame();
    EXPECT_EQ(field->text, "Tiếng Việt có dấu: ạ ặ ễ ộ ữ đ");
}

TEST_F(Window, MinimiseRestoreAndCloseArePauseResumeAndQuitOnce) {
    Open();
    auto* app = Make("App")->AddComponent<AppProbe>();
    Frame();  // the probe starts
    SdlEvents::PushWindowChange(id, SdlEvents::WindowChange::Minimized);
    SdlEvents::PushWindowChange(id, SdlEvents::WindowChange::Minimized);
    Frame();
    EXPECT_TRUE(window->paused());
    SdlEvents::PushWindowChange(id, SdlEvents::WindowChange::Restored);
    SdlEvents::PushWindowChange(id, SdlEvents::WindowChange::Restored);  // un-maximised
    Frame();
    SdlEvents::PushQuit();
    Frame();
    const int64_t frames = Time::FrameCount();
    Frame();
    window->Run();  // already closed: returns at once without a second quit
    EXPECT_EQ(app->events, (Events{"pause", "resume", "quit"}));
    EXPECT_TRUE(window->quitRequested());
    EXPECT_EQ(Time::FrameCount(), frames) << "no frame is stepped after the quit";
}

// A phone may stop an app in the background without another frame: the record is written while
// SDL adds the event to its queue, before the game's loop reads it.
TEST_F(Window, GoingToTheBackgroundOrBeingEndedSavesBeforeTheQueueIsRead) {
    KolvarTest::SaveFolder folder;
    Open();
    auto* app = Make("App")->AddComponent<AppProbe>();
    Make("Managers")->AddComponent<Kolvar::ManagerGame>();
    Frame();
    Kolvar::SaveData::Instance().stepTuT = 6;  // past the tutorial: pauses save

    SdlEvents::PushAppChange(SdlEvents::AppChange::WillEnterBackground);
    EXPECT_TRUE(Files::Exists(folder.File())) << "saved inside the push, no frame run";
    EXPECT_TRUE(window->paused());
    Frame();  // the same event out of the queue does nothing more
    EXPECT_EQ(app->events, (Events{"pause"}));

    SdlEvents::PushAppChange(SdlEvents::AppChange::DidEnterForeground);
    Frame();
    EXPECT_FALSE(window->paused());
    std::filesystem::remove(folder.File());
    SdlEvents::PushAppChange(SdlEvents::AppChange::Terminating);
    EXPECT_TRUE(Files::Exists(folder.File()));
    EXPECT_TRUE(window->quitRequested());
    Frame();
    EXPECT_EQ(app->events, (Events{"pause", "resume", "quit"}));
}

TEST_F(Window, RunStopsAfterItsFramesAndTellsTheEngineItQuits) {
    Open();
    auto* app = Make("App")->AddComponent<AppProbe>();
    window->Run(3);
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_EQ(app->events, (Events{"quit"}));
}

TEST_F(Window, ShortcutKeysCarryTheirModifiersAndCopyAndPasteUseTheSystemClipboard) {
    Open();
    GameObject* o = Make("Field", canvas);
    auto* field = o->AddComponent<InputField>();
    field->size = {400, 60};
    field->SetText("12.5");
    Frame();
    Click({480, 270});
    Frame();
    ASSERT_TRUE(field->focused());
    SdlEvents::PushKey(id, 'a' | kModCtrl);
    SdlEvents::PushKey(id, 'c' | kModCtrl);
    Frame();
    SdlClipboard system;
    const std::string copied = system.GetText();
    if (copied.empty()) GTEST_SKIP() << "the dummy video driver keeps no clipboard here";
    EXPECT_EQ(copied, "12.5");
    system.SetText("7");
    SdlEvents::PushKey(id, kKeyEnd);
    SdlEvents::PushKey(id, kKeyLeft | kModShift);
    SdlEvents::PushKey(id, 'v' | kModCtrl);
    Frame();
    EXPECT_EQ(field->text, "12.7");
}

TEST_F(Window, AComponentCanHoldTheQuitOfAClosedWindowUntilTheEngineQuits) {
    Open();
    auto* holder = Make("Holder")->AddComponent<QuitHolder>();
    auto* app = Make("App")->AddComponent<AppProbe>();
    Frame();
    SdlEvents::PushQuit();
    Frame();
    EXPECT_EQ(holder->asked, 1);
    EXPECT_FALSE(window->quitRequested()) << "held: the window stays open";
    engine.RequestQuit();  // the answer came: quit after all
    Frame();
    EXPECT_TRUE(window->quitRequested());
    EXPECT_EQ(app->events, (Events{"quit"}));
}

}  // namespace
