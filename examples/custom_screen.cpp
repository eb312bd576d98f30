// A screen of our own built with the widget kit: a panel in the middle of the screen with a
// title, a counter and a row of three buttons, styled by the Theme. It runs on the headless
// backend, taps the buttons through the engine's input as a player would, and prints the
// counter; with the SDL build and a file name it also writes a picture of the screen.
//
//     build/release/examples/example_custom_screen [PICTURE.png]

#include <iostream>
#include <string>

#include "looks/Theme.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "ui/EasyButton.h"
#include "ui/Widgets.h"
#ifdef KOLVAR_WITH_SDL
#include "platform/sdl/SdlWindowRunner.h"
#endif

namespace {

using namespace Kolvar;
using Platform::GameObject;

struct CounterScreen {
    int count = 0;
    Platform::Text* shown = nullptr;
    EasyButton* buttons[3] = {};

    void Show() { shown->text = std::to_string(count); }

    void Build(Platform::Scene& scene) {
        const Theme& theme = GetTheme();
        scene.CreateObject("Camera")->AddComponent<Platform::Camera>();
        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        Widget::Panel(canvas, "Backdrop", {}, {1920, 1080}, {theme.colors.field});
        GameObject* panel = Widget::Panel(canvas, "Panel", {}, {760, 420},
                                          {theme.colors.panel, Platform::Sprite::Shape::RoundRect})
                                ->gameObject();
        Widget::Label(panel, "Title", {0, 140, 0}, {700, 60}, "A counter",
                      {theme.fonts.heading, theme.colors.ink});
        shown = Widget::Label(panel, "Count", {0, 30, 0}, {700, 110}, "0",
                              {theme.fonts.heading * 2, theme.colors.money});
        // The row places its children, centred under the counter.
        GameObject* row = Widget::Node(panel, "Buttons", {0, -120, 0});
        row->AddComponent<Platform::RowLayout>()->spec = {220, 0};
        const char* captions[3] = {"-1", "RESET", "+1"};
        const Platform::Color faces[3] = {theme.colors.danger, theme.colors.button,
                                          theme.colors.confirm};
        const int steps[3] = {-1, 0, 1};
        for (int i = 0; i < 3; ++i) {
            buttons[i] = Widget::Button(row, captions[i], {}, {200, 80}, captions[i],
                                        {faces[i], theme.fonts.button, theme.colors.ink});
            buttons[i]->OnClick([this, step = steps[i]] {
                count = step == 0 ? 0 : count + step;
                Show();
            });
        }
    }
};

// The screen position of an interface object's centre (the screen is 1920 x 1080, y up).
Platform::Vec2 ScreenOf(const GameObject* o) {
    return {o->Position().x + 960, o->Position().y + 540};
}

}  // namespace

int main(int argc, char** argv) {
    Platform::Engine engine;
    Platform::HeadlessBackend backend(engine);
    CounterScreen screen;
    engine.RegisterScene("CounterScene", [&](Platform::Scene& s) { screen.Build(s); });
    engine.LoadSceneNow("CounterScene");
    backend.Step();  // the row lays its buttons out
    for (int button : {2, 2, 2, 0}) {
        backend.input().Tap(ScreenOf(screen.buttons[button]->gameObject()));
        backend.Step();
    }
    std::cout << "count after +1 +1 +1 -1: " << screen.shown->text << "\n";
#ifdef KOLVAR_WITH_SDL
    if (argc > 1) {
        Platform::SdlWindowRunner runner;
        runner.WriteScreenshot(engine.BuildDrawList(), argv[1], 1920, 1080);
        std::cout << "wrote " << argv[1] << "\n";
    }
#else
    (void)argc;
    (void)argv;
#endif
    return screen.shown->text == "2" ? 0 : 1;
}
