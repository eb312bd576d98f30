// The editor's main path in a real window, as a designer meets it: the palette above the
// timeline, one selection frame, the selection let go when another wave shows, a tapped unit
// selected, Ctrl+C/V of selected units, a drop on a bar refused, stacked timeline marks counted,
// entries numbered as the list shows them, Tab kept inside the inspector, toasts and dialogs
// clear of what they concern.

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/EditorInspector.h"
#include "editor/WaveTimeline.h"
#include "looks/Theme.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "sdl/EditorWindowFixture.h"

using namespace Platform;
using KolvarTest::LevelOf;
using KolvarTest::Unit;

namespace {

class EditorMainPath : public KolvarTest::EditorThroughTheWindow {
  protected:
    WorldEditor::EditorSelection& Selection() { return *session->selection; }
    int FramesShown() const {
        int frames = 0;
        for (const WorldEditor::ObjectPrefab* w : world->listPrefab)
            if (w->gameObject()->activeSelf() && w->nSelected && w->nSelected->activeSelf())
                ++frames;
        return frames;
    }
    WorldEditor::ObjectSlot* Slot(int id) const {
        for (WorldEditor::ObjectSlot* s : world->objSlot)
            if (s->gameObject()->activeSelf() && s->id == id) return s;
        return nullptr;
    }
    Rect RectOf(const std::string& path) {
        return scene().Find(path)->GetComponent<Image>()->WorldRect();
    }
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
};

// At both sizes the whole palette (every card and its name) lies above the timeline band.
TEST_F(EditorMainPath, ThePaletteLiesAboveTheTimelineBand) {
    WriteLevels({LevelOf({{Unit(1, 1, 0, 0)}})});
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{844, 390}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        window.reset();
        OpenAt(w, h);
        Click(world->btnAdd);
        ASSERT_TRUE(world->nAdd->activeSelf());
        const Rect band = RectOf("Canvas/BottomBand/Back");
        for (const WorldEditor::ObjectSlot* s : world->objSlot) {
            if (!s->gameObject()->activeSelf()) continue;
            EXPECT_GE(s->image->WorldRect().y, band.y + band.h) << "card of unit " << s->id;
            const Text* caption = s->gameObject()->FindChild("Caption")->GetComponent<Text>();
            EXPECT_GE(caption->WorldRect().y, band.y + band.h) << "name of unit " << s->id;
        }
    }
}

// A tap on a palette unit adds it and selects it; only the new card wears a frame, and Delete
// removes that card. A drop on the top bar adds nothing and records nothing.
TEST_F(EditorMainPath, ATappedUnitIsSelectedAloneAndADropOnTheBarAddsNothing) {
    WriteLevels({LevelOf({{Unit(1, 1, -400, 0), Unit(2, 2, 400, 0)}})});
    OpenAt(1920, 1080);
    Click(Shown()[0]->image->gameObject());
    ASSERT_EQ(Selection().Selected(), Shown()[0]);
    Click(world->btnAdd);
    Click(Slot(3)->button);
    ASSERT_EQ(Shown().size(), 3u);
    WorldEditor::ObjectPrefab* added = Shown()[2];
    EXPECT_EQ(Selection().Selected(), added);
    EXPECT_EQ(FramesShown(), 1) << "the frame of the card selected before is gone";
    Key(kKeyDelete);
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[0]->id, 1);
    EXPECT_EQ(Shown()[1]->id, 2);

    const size_t steps = world->history.Done();
    const Vec2 bar = WindowPointOf(world->btnSave->gameObject());
    MouseDragAt(WindowPointOf(Slot(3)->gameObject()),
                {bar.x - WindowPointOf(Slot(3)->gameObject()).x,
                 bar.y - WindowPointOf(Slot(3)->gameObject()).y});
    EXPECT_EQ(Shown().size(), 2u) << "dropped on the top bar";
    EXPECT_EQ(world->history.Done(), steps);
    EXPECT_EQ(FramesShown(), 0);
}

// Page Down lets the selection go: Delete on the next wave removes nothing.
TEST_F(EditorMainPath, AnotherWaveLetsTheSelectionGo) {
    WriteLevels({LevelOf({{Unit(1, 1, -400, 0)}, {Unit(2, 5, 0, 0), Unit(3, 6, 400, 0)}})});
    OpenAt(1920, 1080);
    Click(Shown()[0]->image->gameObject());
    ASSERT_NE(Selection().Selected(), nullptr);
    Key(kKeyPageDown);
    EXPECT_EQ(world->currentWave, 1);
    EXPECT_EQ(Selection().Selected(), nullptr);
    EXPECT_TRUE(Selection().All().empty());
    EXPECT_EQ(FramesShown(), 0);
    Key(kKeyDelete);
    EXPECT_EQ(Shown().size(), 2u);
}

// Ctrl+C with a card selected copies that unit; Ctrl+V adds a copy beside it (the wave keeps its
// other cards) and selects it. Without a selection Ctrl+C/V copy the whole wave, as before.
TEST_F(EditorMainPath, CtrlCAndVWithASelectionCopyUnitsNotTheWave) {
    WriteLevels({LevelOf({{Unit(1, 1, -400, 0), Unit(2, 2, 400, 0)}, {Unit(3, 9, 0, 0)}})});
    OpenAt(1920, 1080);
    Click(Shown()[1]->image->gameObject());
    Key('c' | kModCtrl);
    Key('v' | kModCtrl);
    ASSERT_EQ(Shown().size(), 3u);
    EXPECT_EQ(Shown()[2]->id, 2);
    EXPECT_EQ(Shown()[2]->ebTimeAppear->text, "2");
    EXPECT_EQ(Selection().Selected(), Shown()[2]);
    EXPECT_NE(Shown()[2]->gameObject()->Position().x, 400) << "beside the original";
    // Pasted on wave 2, which starts at 2 s on the battle's clock: kept inside the wave.
    Key(kKeyPageDown);
    Key('v' | kModCtrl);
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1]->ebTimeAppear->text, "2");
    // Nothing selected: the wave.
    Key(kKeyEscape);  // lets the selection go
    Key('c' | kModCtrl);
    Key(kKeyPageUp);
    Key('v' | kModCtrl);
    EXPECT_EQ(Shown().size(), 2u) << "wave 1 is now a copy of wave 2";
    EXPECT_EQ(Shown()[0]->id, 3);
}

// Three enemies due at once on the timeline stand on each other: the top one says so.
TEST_F(EditorMainPath, StackedTimelineMarksShowHowManyTheyAre) {
    WriteLevels({LevelOf({{Unit(1, 4, -400, 0), Unit(2, 4, 0, 0), Unit(3, 4, 400, 0),
                           Unit(1, 9, 400, 200, false)}})});
    OpenAt(1920, 1080);
    auto* timeline =
        scene().Find("Canvas/BottomBand/Timeline")->GetComponent<WorldEditor::WaveTimeline>();
    std::vector<std::string> counts;
    for (const WorldEditor::TimelineMarker* m : timeline->markers)
        if (m->gameObject()->activeSelf() && m->txtCount->gameObject()->activeSelf())
            counts.push_back(m->txtCount->text);
    EXPECT_EQ(counts, std::vector<std::string>{"\u00D73"});
}

// A bad time text is named by the entry's number in the list (sorted by time), not by its
// place in the wave.
TEST_F(EditorMainPath, ErrorTextsNumberEntriesAsTheListShowsThem) {
    WriteLevels({LevelOf({{Unit(1, 8, -400, 0), Unit(2, 1, 0, 0), Unit(3, 3, 400, 0)}})});
    OpenAt(1920, 1080);
    Click(Shown()[0]->ebTimeIdle->gameObject());  // the card at 8 s: third in the list
    SdlEvents::PushText(window->WindowId(), "x");
    Frame();
    Click(world->btnSave);
    const std::string error = LastLog(LogType::Error).message;
    EXPECT_NE(error.find("of wave 1, entry 3 is not a number"), std::string::npos) << error;
}

// Tab runs through the inspector's own fields and comes round to the first, never into the
// top bar's enemy health.
TEST_F(EditorMainPath, TabKeepsToTheInspector) {
    WriteLevels({LevelOf({{Unit(1, 1, 0, 0)}})});
    OpenAt(1920, 1080);
    Click(Shown()[0]->image->gameObject());
    auto* inspector =
        scene().Find("Canvas/InspectorBar")->GetComponent<WorldEditor::EditorInspector>();
    Click(inspector->ebTimeAppear->gameObject());
    const std::vector<InputField*> order = {inspector->ebTimeIdle, inspector->ebX, inspector->ebY,
                                            inspector->ebTimeAppear};
    for (InputField* next : order) {
        Key(kKeyTab);
        EXPECT_EQ(engine.focused(), next) << next->gameObject()->name;
    }
}

// A toast stands clear of the inspector bar; the question before a test stands clear of the
// cards and the field under it does not move while it shows.
TEST_F(EditorMainPath, ToastsAndDialogsStandClearOfWhatTheyConcern) {
    WriteLevels({LevelOf({{Unit(1, 1, 0, 200), Unit(2, 2, 400, -200)}})});
    OpenAt(1920, 1080);
    Click(Shown()[0]->image->gameObject());
    Key(kKeyDelete);  // "Unit deleted - Undo"
    Frame(10);
    const Rect toast = RectOf("Canvas/Services/Toast/Panel");
    EXPECT_FALSE(Overlap(toast, RectOf("Canvas/InspectorBar/Back")));
    EXPECT_FALSE(Overlap(toast, RectOf("Canvas/TopBar/Back")));

    const Vec3 core = scene().Find("Canvas/FieldBackground/AllyCore")->Position();
    const Vec3 band = scene().Find("Canvas/Field/Extras/TapBand")->Position();
    Key(kKeyF5);  // unsaved: the question
    ASSERT_NE(Dialog(), nullptr);
    Frame(30);
    EXPECT_EQ(scene().Find("Canvas/FieldBackground/AllyCore")->Position(), core);
    EXPECT_EQ(scene().Find("Canvas/Field/Extras/TapBand")->Position(), band);
}

// The error about a card's time selects that card, and its dialog stands clear of it, on
// either side of the field.
TEST_F(EditorMainPath, AnErrorDialogStandsClearOfTheCardItNames) {
    for (const float x : {-500.0f, 500.0f}) {
        SCOPED_TRACE(x);
        WriteLevels({LevelOf({{Unit(1, 1, x, 100)}})});
        window.reset();
        OpenAt(1920, 1080);
        Click(Shown()[0]->ebTimeIdle->gameObject());
        SdlEvents::PushText(window->WindowId(), "x");
        Frame();
        Click(world->btnSave);
        Frame(2);
        ASSERT_NE(Dialog(), nullptr) << "the error";
        EXPECT_EQ(Selection().Selected(), Shown()[0]);
        const Rect dialog = Dialog()->gameObject()->GetComponent<Image>()->WorldRect();
        EXPECT_FALSE(Overlap(dialog, Shown()[0]->image->WorldRect()));
    }
}

// At a phone's size every control for a card is a fingertip on the display: the card's own
// small ones give way to the inspector's, which grow, stay in one row on the screen, and work.
TEST_F(EditorMainPath, AtAPhonesSizeEveryCardControlIsAFingertip) {
    WriteLevels({LevelOf({{Unit(1, 1, -300, 0), Unit(2, 2, 300, 0)}})});
    OpenAt(844, 390);
    Click(Shown()[0]->image->gameObject());
    Frame();
    const float points = engine.PointsPerPixel();
    const float fingertip = Kolvar::GetTheme().sizes.touchPoints - 0.01f;
    for (const char* name : {"BtnSwap", "BtnX", "TimeAppear", "TimeIdle"})
        EXPECT_FALSE(Shown()[0]->gameObject()->FindChild(name)->ActiveInHierarchy()) << name;
    auto* inspector =
        scene().Find("Canvas/InspectorBar")->GetComponent<WorldEditor::EditorInspector>();
    const std::vector<Graphic*> controls = {
        inspector->btnSide->img,  inspector->btnEarlier->img, inspector->ebTimeAppear,
        inspector->btnLater->img, inspector->ebTimeIdle,      inspector->ebX,
        inspector->ebY,           inspector->btnDelete->img,  session->btnUndo->img,
        session->btnRedo->img,    session->btnGrid->img,      session->btnHelp->img};
    float right = -engine.ScreenSize().x / 2;
    for (const Graphic* g : controls) {
        const Rect r = g->WorldRect();
        EXPECT_GE(std::min(r.w, r.h) * points, fingertip) << g->gameObject()->name;
        EXPECT_GE(r.x, right - 0.01f) << g->gameObject()->name << " clear of the one before";
        right = r.x + r.w;
    }
    EXPECT_LE(right, engine.ScreenSize().x / 2);
    const Rect inspectorBar = RectOf("Canvas/InspectorBar/Back");
    EXPECT_LE(world->fieldBounds->top + 106, inspectorBar.y + 0.01f) << "cards under the bar";
    // docs/editor-phone-inspector.png is this picture.
    window->SaveShownPicture(
        (std::filesystem::path(Files::PersistentDataPath()) / "editor-phone-inspector.png")
            .string());
    // The inspector's buttons do their work.
    Click(inspector->btnSide);
    EXPECT_FALSE(Shown()[0]->IsEnemy());
    Click(inspector->btnLater);
    EXPECT_EQ(Shown()[0]->ebTimeAppear->text, "2");
    Click(inspector->btnDelete);
    EXPECT_EQ(Shown().size(), 1u);
    // Back at a desktop's size the cards' own controls return.
    window.reset();
    OpenAt(1920, 1080);
    EXPECT_TRUE(Shown()[0]->btnX->gameObject()->ActiveInHierarchy());
}

}  // namespace
