#pragma once
// The level editor in a real window (SDL under Xvfb): the screen opened at a window size, and
// the hands of a designer through SDL's own event queue: clicks, mouse and finger drags, keys.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/EditorScreen.h"
#include "app/HomeScreen.h"
#include "editor/EditorFixture.h"
#include "editor/EditorSelection.h"
#include "editor/EditorSession.h"
#include "editor/EntryList.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sdl/SdlTestSupport.h"
#include "services/popups/ManagerPopup.h"
#include "services/storage/SaveData.h"

namespace KolvarTest {

using namespace Platform;

class EditorThroughTheWindow : public KolvarTest::EditorFixture {
  protected:
    EditorThroughTheWindow() { Kolvar::RegisterHomeScreen(engine); }
    ~EditorThroughTheWindow() override {
        window.reset();
        Kolvar::SaveData::Instance().language = "en";
    }

    // Opens a window of this size on the editor and steps its first frames.
    void OpenAt(int width, int height) {
        WindowOptions o;
        o.width = width;
        o.height = height;
        window = KolvarTest::OpenTestWindow(engine, o);
        engine.LoadSceneNow(Kolvar::ManagerScene::EDITOR_SCENE);
        Frame(2);
        world = Kolvar::FindEditor(scene());
        ASSERT_NE(world, nullptr);
        session = scene().Find("Canvas/EditorTools")->GetComponent<WorldEditor::EditorSession>();
        list = scene().Find("Canvas/BottomBand/EntryList")->GetComponent<WorldEditor::EntryList>();
    }
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            window->Frame(1.0f / 60.0f);
    }
    // Where an interface object stands in the window, in window points.
    Vec2 WindowPointOf(const GameObject* o) const {
        const Vec3 p = o->Position();
        const Vec2 screen = engine.ScreenSize();
        return window->InputLetterbox().ToWindow({screen.x / 2 + p.x, screen.y / 2 + p.y});
    }
    void Click(const GameObject* o) { ClickAt(WindowPointOf(o)); }
    void ClickAt(Vec2 at) {
        SdlEvents::PushMouseButton(window->WindowId(), at, true);
        SdlEvents::PushMouseButton(window->WindowId(), at, false);
        Frame();
    }
    // A click with Shift held, as SDL reports the modifier keys.
    void ShiftClick(const GameObject* o) {
        SDL_SetModState(KMOD_LSHIFT);
        Click(o);
        SDL_SetModState(KMOD_NONE);
    }
    void Key(int key) {
        SdlEvents::PushKey(window->WindowId(), key);
        Frame();
    }
    void Click(const Kolvar::EasyButton* b) { Click(b->gameObject()); }
    // A mouse drag from an object by a distance in window points, in four moves.
    void MouseDrag(const GameObject* from, Vec2 by) { MouseDragAt(WindowPointOf(from), by); }
    void MouseDragAt(Vec2 start, Vec2 by) {
        SdlEvents::PushMouseButton(window->WindowId(), start, true);
        for (int i = 1; i <= 4; ++i)
            SdlEvents::PushMouseMotion(window->WindowId(),
                                       {start.x + by.x * i / 4, start.y + by.y * i / 4}, true);
        SdlEvents::PushMouseButton(window->WindowId(), {start.x + by.x, start.y + by.y}, false);
        Frame();
    }
    // The same with a finger (touch positions are parts of the window).
    void FingerDrag(const GameObject* from, Vec2 by) {
        const Vec2 size{window->InputLetterbox().Width(), window->InputLetterbox().Height()};
        const Vec2 start = WindowPointOf(from);
        auto part = [&](Vec2 p) { return Vec2{p.x / size.x, p.y / size.y}; };
        SdlEvents::PushFinger(window->WindowId(), 7, part(start), SdlEvents::FingerPhase::Down);
        for (int i = 1; i <= 4; ++i)
            SdlEvents::PushFinger(window->WindowId(), 7,
                                  part({start.x + by.x * i / 4, start.y + by.y * i / 4}),
                                  SdlEvents::FingerPhase::Move);
        SdlEvents::PushFinger(window->WindowId(), 7, part({start.x + by.x, start.y + by.y}),
                              SdlEvents::FingerPhase::Up);
        Frame();
    }
    Kolvar::PopupMessage* Dialog() {
        Kolvar::PopupMessage* d = OpenDialog();
        return d && d->gameObject()->activeSelf() ? d : nullptr;
    }
    // The rows of the entry list in view, top to bottom.
    std::vector<std::string> RowsInView() const {
        std::vector<std::pair<float, std::string>> rows;
        for (const Kolvar::EasyButton* r : list->rows)
            if (r->gameObject()->activeSelf())
                rows.push_back({-r->gameObject()->LocalPosition().y, r->txt->text});
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> texts;
        for (auto& r : rows)
            texts.push_back(r.second);
        return texts;
    }
    Rect ButtonRect(const Kolvar::EasyButton* b) const { return b->img->WorldRect(); }

    std::unique_ptr<SdlWindow> window;
    WorldEditor::EditorSession* session = nullptr;
    WorldEditor::EntryList* list = nullptr;
};

}  // namespace KolvarTest
