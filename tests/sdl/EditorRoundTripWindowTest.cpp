// A designer's whole round in a real window: a three-wave level built with a selection of many
// cards and a shift of a wave's times, a test battle and the way back, two undos and a save
// that `kolvar level check` passes; and the pictures of the timeline's real clock, the checks
// panel and a selection of many cards (editor-clock.png, editor-checks.png,
// editor-selection.png in the test data folder; docs/ holds them).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/LevelFile.h"
#include "editor/ChecksPanel.h"
#include "editor/EditorInspector.h"
#include "sdl/EditorWindowFixture.h"
#include "support/RunCommand.h"

using namespace Platform;
using KolvarTest::LevelOf;
using KolvarTest::Unit;
using WorldEditor::Object;

namespace {

class EditorRoundTrip : public KolvarTest::EditorThroughTheWindow {
  protected:
    WorldEditor::EditorInspector& Inspector() {
        return *scene().Find("Canvas/InspectorBar")->GetComponent<WorldEditor::EditorInspector>();
    }
    WorldEditor::ChecksPanel& Checks() {
        return *scene().Find("Canvas/EditorTools")->GetComponent<WorldEditor::ChecksPanel>();
    }
    void TapSlot(int id) {
        for (const WorldEditor::ObjectSlot* s : world->objSlot)
            if (s->gameObject()->activeSelf() && s->id == id) {
                Click(s->button);
                return;
            }
        ADD_FAILURE() << "no slot for unit " << id;
    }
    void Type(InputField* field, const std::string& text) {
        Click(field->gameObject());
        Key(kKeyEnd);
        for (size_t i = 0, n = field->text.size(); i < n; ++i)
            Key(kKeyBackspace);
        SdlEvents::PushText(window->WindowId(), text);
        Frame();
        Key(kKeyReturn);
    }
    std::string Picture(const std::string& name) {
        const std::string out =
            (std::filesystem::path(Files::PersistentDataPath()) / name).string();
        window->SaveShownPicture(out);
        return out;
    }
};

TEST_F(EditorRoundTrip, BuildThreeWavesTestComeBackUndoTwiceAndSave) {
    WriteLevels({LevelOf({{}})});
    OpenAt(1920, 1080);
    // Wave 1: three units from the palette, all a selection retimed to 2 s, the last one to 4 s.
    Click(world->btnAdd);
    Frame();
    for (int id : {1, 2, 3})
        TapSlot(id);
    Click(world->btnBack);
    ASSERT_EQ(Shown().size(), 3u);
    Key('a' | kModCtrl);
    Click(Inspector().btnLater);
    Click(Inspector().btnLater);
    Click(Shown()[2]->image->gameObject());
    Type(Inspector().ebTimeAppear, "4");
    std::vector<Object> wave1;
    for (const WorldEditor::ObjectPrefab* w : Shown())
        wave1.push_back(*world->EntryOf(*w));
    ASSERT_EQ(wave1[0].timeAppear, 2);
    ASSERT_EQ(wave1[2].timeAppear, 4);
    // Waves 2 and 3: the selection copied, pasted inside each wave's range on the clock.
    Key('a' | kModCtrl);
    Key('c' | kModCtrl);
    Click(world->btnAddWave);
    Key('v' | kModCtrl);
    Click(world->btnAddWave);
    Key('v' | kModCtrl);
    // Wave 3 shifted by 10 s, then two more steps: its cards moved, one side swapped.
    Type(session->ebShift, "10");
    Click(session->btnShift);
    Key('a' | kModCtrl);
    Key(kKeyUp | kModShift);
    Key(kKeyUp | kModShift);
    Click(Shown()[0]->image->gameObject());
    Click(Inspector().btnSide);

    // A test battle (saving first), and back.
    Key(kKeyF5);
    ASSERT_NE(Dialog(), nullptr);
    Click(Dialog()->btnOK);  // save and test
    Frame(3);
    ASSERT_EQ(scene().name(), Kolvar::ManagerScene::BATTLE_SCENE);
    Frame(30);
    Click(scene().Find("Canvas/BtnBackToEditor"));
    Frame(2);
    ASSERT_EQ(scene().name(), Kolvar::ManagerScene::EDITOR_SCENE);
    world = Kolvar::FindEditor(scene());
    session = scene().Find("Canvas/EditorTools")->GetComponent<WorldEditor::EditorSession>();
    EXPECT_EQ(world->currentWave, 2);
    Key('z' | kModCtrl);  // the swap
    Key('z' | kModCtrl);  // the move
    Key('s' | kModCtrl);
    Frame();

    auto shifted = [&](float by) {
        std::vector<Object> wave = wave1;
        for (Object& e : wave)
            e.timeAppear += by;
        return wave;
    };
    const std::string expected =
        WorldEditor::LevelFile::GetJson({LevelOf({wave1, shifted(2), shifted(14)})});
    EXPECT_EQ(FileText(), expected);
    const KolvarTest::CommandOutcome check = KolvarTest::RunCommand(
        "KOLVAR_QUIET_LOG=1 '" KOLVAR_KOLVAR_EXE "' level check '" + path + "' 2>&1");
    EXPECT_EQ(check.code, 0) << check.output;
    EXPECT_NE(check.output.find("no findings"), std::string::npos) << check.output;
}

// Pictures: wave 3 of a level whose clock reaches 62 s before it, before its shift; the checks
// panel of a file with findings of every severity; a selection of three cards.
TEST_F(EditorRoundTrip, PicturesOfTheClockTheChecksAndASelection) {
    std::vector<Object> third;
    for (int i = 0; i < 6; ++i)
        third.push_back(Unit(1 + i % 3, static_cast<float>(2 * i + 1), -700 + 260 * i, 40));
    third.push_back(Unit(2, 70, 300, -200, false));
    WriteLevels({LevelOf({{Unit(1, 2, -300, 0), Unit(4, 30, 300, 0)},
                          {Unit(2, 61, -200, 0), Unit(3, 62, 200, 0)},
                          third}),
                 LevelOf({{Unit(1, -3, 0, 0), Unit(4242, 5, 300, 0), Unit(2, 6, 320, 20)}})});
    OpenAt(1920, 1080);
    Key(kKeyPageDown);
    Key(kKeyPageDown);
    Frame(2);
    EXPECT_TRUE(std::filesystem::exists(Picture("editor-clock.png")));

    Click(Shown()[1]->image->gameObject());
    ShiftClick(Shown()[2]->image->gameObject());
    ShiftClick(Shown()[3]->image->gameObject());
    Frame(2);
    EXPECT_EQ(session->selection->All().size(), 3u);
    EXPECT_TRUE(std::filesystem::exists(Picture("editor-selection.png")));

    Click(Checks().btnChecks);
    Frame(2);
    ASSERT_TRUE(Checks().nPanel->activeSelf());
    EXPECT_EQ(Checks().btnChecks->txt->text, "CHECKS (3)") << "the note is listed, not counted";
    EXPECT_TRUE(std::filesystem::exists(Picture("editor-checks.png")));
}

// Two cards picked with Shift+click move together when one of them is dragged, as one step;
// a click on one of them then picks it alone.
TEST_F(EditorRoundTrip, ADragMovesTheWholeSelection) {
    WriteLevels({LevelOf({{Unit(1, 1, -400, 0), Unit(2, 2, 0, 0), Unit(3, 3, 400, 0)}})});
    OpenAt(1280, 720);
    Click(Shown()[0]->image->gameObject());
    ShiftClick(Shown()[2]->image->gameObject());
    ASSERT_EQ(session->selection->All().size(), 2u);
    const float scale = window->InputLetterbox().scale;
    MouseDrag(Shown()[0]->image->gameObject(), {100 * scale, 0});
    EXPECT_NEAR(Shown()[0]->gameObject()->LocalPosition().x, -300, 1.5f);
    EXPECT_NEAR(Shown()[2]->gameObject()->LocalPosition().x, 500, 1.5f);
    EXPECT_EQ(Shown()[1]->gameObject()->LocalPosition().x, 0);
    Key('z' | kModCtrl);
    EXPECT_EQ(Shown()[0]->gameObject()->LocalPosition().x, -400);
    EXPECT_EQ(Shown()[2]->gameObject()->LocalPosition().x, 400);
    Click(Shown()[2]->image->gameObject());
    EXPECT_EQ(session->selection->All(), std::vector<WorldEditor::ObjectPrefab*>{Shown()[2]});
}

}  // namespace
