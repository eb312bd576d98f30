// The editor with its tools drawn as a player sees it: the first wave of the shipped levels
// with a card selected, the grid on, the inspector, the entry list and the timeline. Writes
// editor-tools.png to the test data folder (docs/editor-tools.png is this picture) and checks
// that the tools' bars keep clear of the cards.

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/EditorFixture.h"
#include "editor/EditorSession.h"
#include "platform/engine/Files.h"
#include "platform/sdl/SdlWindowRunner.h"
#include "platform/ui/Image.h"

namespace {

using EditorToolsShot = KolvarTest::EditorFixture;

TEST_F(EditorToolsShot, TheEditorWithASelectedCardTheInspectorTheListTheGridAndTheTimeline) {
    const std::string shipped = KOLVAR_SOURCE_DIR "/resources/levels/levels.json";
    Platform::Files::WriteAllAtomic(path, Platform::Files::ReadAll(shipped));
    Open();
    ASSERT_GE(Shown().size(), 2u);
    Tap(Shown()[1]->image->gameObject());
    auto* session = scene().Find("Canvas/EditorTools")->GetComponent<WorldEditor::EditorSession>();
    Click(session->btnGrid);
    Step(3);
    // Every card lies between the inspector bar and the timeline band.
    for (const WorldEditor::ObjectPrefab* w : Shown()) {
        const Platform::Vec3 at = w->gameObject()->Position();
        EXPECT_LE(at.y + 103, 380) << w->id;
        EXPECT_GE(at.y - 135, -395) << w->id;
    }
    const std::filesystem::path out =
        std::filesystem::path(Platform::Files::PersistentDataPath()) / "editor-tools.png";
    Platform::SdlWindowRunner().WriteScreenshot(engine.BuildDrawList(), out.string(), 1920, 1080);
    EXPECT_TRUE(std::filesystem::exists(out));
}

TEST_F(EditorToolsShot, TheTestBattlesSkipAndWayBackStandUnderTheTopBarClearOfEachOther) {
    WriteLevels({KolvarTest::LevelOf({{}, {KolvarTest::Unit(1, 38, 400, 0)}})});
    Open();
    Click(world->btnNextWave);
    Click(world->btnTest);
    ASSERT_EQ(scene().name(), Kolvar::ManagerScene::BATTLE_SCENE);
    Step(2);
    const auto rect = [&](const char* path) {
        Platform::GameObject* o = scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<Platform::Image>()->WorldRect() : Platform::Rect{};
    };
    const Platform::Rect back = rect("Canvas/BtnBackToEditor");
    const Platform::Rect skip = rect("Canvas/SkipToFirstUnit/BtnSkip");
    EXPECT_LE(skip.y + skip.h, 440) << "under the battle's top bar";
    EXPECT_LE(back.y + back.h, 440) << "the way back stands under the top bar too";
    EXPECT_TRUE(skip.x >= back.x + back.w || skip.y + skip.h <= back.y) << "not on the way back";
    const std::filesystem::path out =
        std::filesystem::path(Platform::Files::PersistentDataPath()) / "test-battle-skip.png";
    Platform::SdlWindowRunner().WriteScreenshot(engine.BuildDrawList(), out.string(), 1920, 1080);
}

}  // namespace
