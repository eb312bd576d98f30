// The level editor in a real window, through SDL's own event queue: its ways out (the leave
// button, Escape, a phone's back button), the entry list's scrolling (the wheel, a mouse drag, a
// finger drag), the bar's buttons at phone shapes, the labels in both languages, and pictures of
// the editor at a phone's and a desktop's size (editor-window-WxH.png in the test data folder;
// docs/editor.png is the desktop one).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/EditorBar.h"
#include "app/EditorScreen.h"
#include "app/HomeScreen.h"
#include "campaign/CampaignFlow.h"
#include "editor/EditorFixture.h"
#include "editor/EditorSelection.h"
#include "editor/EditorSession.h"
#include "editor/EntryList.h"
#include "looks/Theme.h"
#include "platform/engine/Files.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sdl/EditorWindowFixture.h"
#include "sdl/SdlTestSupport.h"
#include "services/popups/ManagerPopup.h"
#include "services/storage/SaveData.h"

using namespace Platform;
using KolvarTest::LevelOf;
using KolvarTest::Unit;

namespace {

using KolvarTest::EditorThroughTheWindow;

// The leave button goes to the home screen at once when nothing is unsaved; Escape and a
// phone's back button ask first even then; with an edit every way asks, and Discard leaves the
// file as it was. What is open closes before Escape leaves.
TEST_F(EditorThroughTheWindow, EveryWayOutGoesHomeAndAsksFirstAboutUnsavedEdits) {
    WriteLevels({LevelOf({{Unit(1, 1, 0, 0)}})});
    const std::string saved = FileText();
    enum class Way { Button, Escape, PhoneBack };
    for (const Way way : {Way::Button, Way::Escape, Way::PhoneBack}) {
        for (const bool edited : {false, true}) {
            SCOPED_TRACE(std::string(way == Way::Button   ? "button"
                                     : way == Way::Escape ? "Escape"
                                                          : "back button") +
                         (edited ? ", edited" : ", clean"));
            window.reset();
            OpenAt(960, 540);
            if (edited) Click(world->btnAddWave);
            if (way != Way::Button) {
                Click(session->btnHelp);  // a panel open: the first Escape closes it
                ASSERT_TRUE(session->nHelp->activeSelf());
                if (way == Way::Escape) {  // and the one before lets go of a field typed in
                    Click(world->ebEnemyHP->gameObject());
                    ASSERT_EQ(engine.focused(), world->ebEnemyHP);
                    SdlEvents::PushKey(window->WindowId(), kKeyEscape);
                    Frame();
                    EXPECT_EQ(engine.focused(), nullptr);
                    EXPECT_TRUE(session->nHelp->activeSelf());
                }
            }
            auto leave = [&] {
                if (way == Way::Button)
                    Click(session->btnLeave);
                else if (way == Way::Escape)
                    SdlEvents::PushKey(window->WindowId(), kKeyEscape);
                else
                    SdlEvents::PushPhoneBack(window->WindowId());
                Frame(3);
            };
            leave();
            if (way != Way::Button) {
                EXPECT_FALSE(session->nHelp->activeSelf());
                EXPECT_EQ(scene().name(), Kolvar::ManagerScene::EDITOR_SCENE);
                leave();
            }
            if (edited) {
                ASSERT_NE(Dialog(), nullptr) << "Save / Discard / Cancel";
                EXPECT_EQ(scene().name(), Kolvar::ManagerScene::EDITOR_SCENE);
                Click(Dialog()->btnCancel);  // Discard
                Frame(2);
            } else if (way != Way::Button) {
                // A stray Escape loses nothing: it asks, Stay keeps the editor, Leave leaves.
                ASSERT_NE(Dialog(), nullptr) << "Leave the editor? Leave / Stay";
                EXPECT_EQ(Dialog()->txtTitle->text, "Leave the editor?");
                Click(Dialog()->btnCancel);  // Stay
                Frame(2);
                EXPECT_EQ(scene().name(), Kolvar::ManagerScene::EDITOR_SCENE);
                leave();
                ASSERT_NE(Dialog(), nullptr);
                Click(Dialog()->btnOK);  // Leave
                Frame(2);
            }
            EXPECT_EQ(scene().name(), Kolvar::Campaign::HOME_SCENE);
            EXPECT_EQ(FileText(), saved);
        }
    }
}

// A wave of nine entries in a list of four rows: the wheel, a mouse drag and a finger drag move
// it a row at a time within the list, a drag selects nothing, and a card selected on the field
// brings its row into view.
TEST_F(EditorThroughTheWindow, TheEntryListScrollsByWheelAndDragAndShowsTheSelectedEntry) {
    std::vector<WorldEditor::Object> entries;
    for (int i = 0; i < 9; ++i)
        entries.push_back(Unit(1, static_cast<float>(i + 1), -600 + 140 * i, 0));
    WriteLevels({LevelOf({entries})});
    OpenAt(1280, 720);
    ASSERT_EQ(list->maxRows, 4);
    EXPECT_EQ(list->firstRow(), 0);
    EXPECT_EQ(RowsInView().front().substr(0, 3), "1 s");
    GameObject* row = list->rows[1]->gameObject();
    SdlEvents::PushMouseWheel(window->WindowId(), WindowPointOf(row), -2);  // towards the user
    Frame();
    EXPECT_EQ(list->firstRow(), 2);
    EXPECT_EQ(RowsInView().front().substr(0, 3), "3 s");
    SdlEvents::PushMouseWheel(window->WindowId(), WindowPointOf(row), -20);
    Frame();
    EXPECT_EQ(list->firstRow(), 5) << "no further than the last row";
    SdlEvents::PushMouseWheel(window->WindowId(), WindowPointOf(row), 1);
    Frame();
    EXPECT_EQ(list->firstRow(), 4);
    // The gap between two rows is the list too.
    const float rowPoints = list->rowHeight * window->InputLetterbox().scale;
    auto gap = WindowPointOf(row);
    gap.y += rowPoints / 2;
    SdlEvents::PushMouseWheel(window->WindowId(), gap, 1);
    Frame();
    EXPECT_EQ(list->firstRow(), 3) << "a turn over the gap under a row";
    SdlEvents::PushMouseWheel(window->WindowId(), gap, -1);
    Frame();
    EXPECT_EQ(list->firstRow(), 4);
    // Dragging down by two rows' height brings two earlier rows into view; nothing is selected.
    MouseDrag(row, {0, 2 * rowPoints + 2});
    EXPECT_EQ(list->firstRow(), 2);
    EXPECT_EQ(session->selection->Selected(), nullptr);
    FingerDrag(list->rows[1]->gameObject(), {0, -(3 * rowPoints + 2)});
    EXPECT_EQ(list->firstRow(), 5) << "a finger dragging up shows later rows";
    // The first card, selected on the field, brings the first row back into view.
    Click(Shown()[0]->image->gameObject());
    ASSERT_EQ(session->selection->Selected(), Shown()[0]);
    Frame();
    EXPECT_EQ(list->firstRow(), 0);
    EXPECT_TRUE(list->thumb->gameObject()->activeSelf());
}

// At phone shapes the bar's buttons are at least a fingertip (the Theme's touch size) on the
// display, as wide as tall, in one row that fits the screen beside the leave button, with the
// inspector bar under the bar and the field under both; a desktop keeps its 64-pixel buttons.
TEST_F(EditorThroughTheWindow, TheBarsButtonsAreAFingertipAtPhoneShapesAndStayInOneRow) {
    WriteLevels({LevelOf({{Unit(1, 1, 0, 0)}, {Unit(1, 2, 0, 0)}})});
    const struct {
        int width, height;
        bool phone;
    } shapes[] = {{1920, 1080, false}, {1280, 720, false}, {1080, 1000, true}, {844, 390, true}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
        window.reset();
        OpenAt(shape.width, shape.height);
        const float points = engine.PointsPerPixel();
        const std::vector<Kolvar::EasyButton*> buttons = {
            world->btnLevel,      world->btnPrevWave, world->btnNextWave,  world->btnAddWave,
            world->btnDeleteWave, world->btnCopyWave, world->btnPasteWave, world->btnSave,
            world->btnTest,       world->btnAdd,      session->btnLeave};
        for (const Kolvar::EasyButton* b : buttons) {
            const Rect r = ButtonRect(b);
            if (shape.phone) {
                EXPECT_GE(std::min(r.w, r.h) * points, Kolvar::GetTheme().sizes.touchPoints - 0.01f)
                    << b->gameObject()->name;
            } else {
                EXPECT_EQ(r.h, Kolvar::EditorBarFit::kButtonHeight) << b->gameObject()->name;
            }
            EXPECT_GE(r.x, -engine.ScreenSize().x / 2) << b->gameObject()->name;
            EXPECT_LE(r.x + r.w, engine.ScreenSize().x / 2) << b->gameObject()->name;
        }
        for (size_t i = 1; i < buttons.size(); ++i)
            EXPECT_LE(ButtonRect(buttons[i - 1]).x + ButtonRect(buttons[i - 1]).w,
                      ButtonRect(buttons[i]).x)
                << buttons[i]->gameObject()->name << " clear of the one before";
        const Rect bar = scene().Find("Canvas/TopBar/Back")->GetComponent<Image>()->WorldRect();
        const Rect inspector =
            scene().Find("Canvas/InspectorBar/Back")->GetComponent<Image>()->WorldRect();
        EXPECT_LE(inspector.y + inspector.h, bar.y + 0.01f) << "the inspector under the bar";
        EXPECT_LE(world->fieldBounds->top + 106, inspector.y + 0.01f) << "cards under both";
        // The bigger buttons take their taps.
        Click(world->btnNextWave);
        EXPECT_EQ(world->currentWave, 1);
    }
}

// The editor's labels come from the language table: English, and Vietnamese once chosen.
TEST_F(EditorThroughTheWindow, TheLabelsFollowThePlayersLanguage) {
    WriteLevels({LevelOf({{Unit(1, 1, 0, 0)}})});
    const struct {
        const char* path;
        const char* en;
        const char* vi;
    } labels[] = {
        {"Canvas/TopBar/Items/TxtLevel", "LEVEL 1", "MÀN 1"},
        {"Canvas/TopBar/Items/TxtWave", "WAVE 1", "ĐỢT 1"},
        {"Canvas/TopBar/Items/BtnLevel/Caption", "LEVELS", "CÁC MÀN"},
        {"Canvas/TopBar/Items/BtnAddWave/Caption", "ADD", "Thêm đợt"},
        {"Canvas/TopBar/Items/EnemyHPLabel", "ENEMY HP", "Máu địch"},
        {"Canvas/TopBar/BtnLeave/Caption", "EXIT", "THOÁT"},
        {"Canvas/FieldBackground/AllyCore/Caption", "ALLY CORE", "Thành trì đồng minh"},
        {"Canvas/AddPanel/Title",
         "ADD A UNIT: tap one or drag it onto the field; it comes as an "
         "enemy",
         "THÊM ĐƠN VỊ: chạm vào một đơn vị hoặc kéo nó vào sân; nó vào phe địch"},
        {"Canvas/LevelPanel/BtnClone/Caption", "CLONE", "NHÂN BẢN"},
        {"Canvas/Field/Extras/TapBand/Caption", "TAP BAND", "VÙNG CHẠM"},
    };
    for (const char* language : {"en", "vi"}) {
        SCOPED_TRACE(language);
        Kolvar::SaveData::Instance().language = language;
        window.reset();
        OpenAt(960, 540);
        for (const auto& label : labels) {
            GameObject* o = scene().Find(label.path);
            ASSERT_NE(o, nullptr) << label.path;
            const Text* text = o->GetComponent<Text>();
            ASSERT_NE(text, nullptr) << label.path;
            EXPECT_EQ(text->text, std::string(language) == "vi" ? label.vi : label.en)
                << label.path;
        }
        // The entry list names the kind as its card does.
        ASSERT_FALSE(RowsInView().empty());
        EXPECT_EQ(RowsInView()[0], std::string(language) == "vi" ? "1 s   Bộ binh   Quân địch"
                                                                 : "1 s   Footman   Enemy");
    }
}

// Pictures of the editor as the window shows it, at a phone's size and a desktop's.
TEST_F(EditorThroughTheWindow, PicturesOfTheEditorAtAPhonesAndADesktopsSize) {
    const std::string shipped = KOLVAR_SOURCE_DIR "/resources/levels/levels.json";
    Files::WriteAllAtomic(path, Files::ReadAll(shipped));
    for (const auto& [w, h] : {std::pair{844, 390}, std::pair{1920, 1080}}) {
        window.reset();
        OpenAt(w, h);
        Frame(3);
        const std::filesystem::path out =
            std::filesystem::path(Files::PersistentDataPath()) /
            ("editor-window-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        window->SaveShownPicture(out.string());
        EXPECT_TRUE(std::filesystem::exists(out));
    }
}

}  // namespace
