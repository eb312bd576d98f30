// The battle screen's looks through the unit art and the theme: every drawn bar floats at its
// kind's bar height in its side's team colour (from the frame it is handed to a unit), and every
// spawn button shows its kind's figure and name.

#include <gtest/gtest.h>

#include "app/BattleScreen.h"
#include "battle/BtnSpawn.h"
#include "battle/HPBar.h"
#include "battle/LogicGame.h"
#include "battle/Unit.h"
#include "data/AttackData.h"
#include "data/LevelFile.h"
#include "data/UnitData.h"
#include "looks/HPBarView.h"
#include "looks/SpawnButtonView.h"
#include "looks/Theme.h"
#include "looks/UnitArt.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/skeleton/InterfaceSkeleton.h"
#include "platform/ui/Camera.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/Text.h"
#include "services/events/ManagerEvent.h"
#include "services/storage/SaveData.h"
#include "support/EngineFixture.h"

using namespace Kolvar;

namespace {

class BattleLooks : public KolvarTest::EngineFixture {
  protected:
    BattleLooks() {
        Platform::Resources::SetRoot("");
        UnitData::Unload();
        AttackData::Unload();
        ManagerEvent::ClearEvent();
    }
    // The battle screen on the player's level lv (0-based).
    void Build(int lv) {
        SaveData::Instance().lv = lv;
        Platform::Random::InitState(7);
        BuildBattleScreen(scene(), ShippedLevelFile());
        game = FindBattle(scene());
    }
    ~BattleLooks() override {
        ManagerEvent::ClearEvent();
        SaveData::Instance().language = "en";
    }
    LogicGame* game = nullptr;
    const std::shared_ptr<const UnitArtBook> art = UnitArtBook::Roster();
};

TEST_F(BattleLooks, EveryBarFloatsAtItsKindsHeightInItsSidesColour) {
    Build(5);  // the last level, its enemies of many kinds
    ASSERT_NE(game, nullptr);
    Step();
    ASSERT_TRUE(game->PLAYING);
    int checked[2] = {0, 0};  // ally, enemy bars seen healthy
    Platform::DrawList drawn;
    for (int f = 0; f < 60 * 40 && game->PLAYING; ++f) {
        if (f % 90 == 30) game->OnClickSpawn(1 + (f / 90) % 8);
        Step();
        Platform::SceneView().BuildDrawList(scene(), drawn);  // as the window draws the frame
        for (const HPBar* bar : game->listHPBar) {
            if (!bar->gameObject()->activeSelf() || !bar->target) continue;
            const auto* view = bar->gameObject()->GetComponent<HPBarView>();
            ASSERT_NE(view, nullptr);
            const Unit* target = bar->target;
            EXPECT_FLOAT_EQ(view->frame->LocalPosition().y, art->Find(target->id)->barHeight)
                << "unit " << target->id;
            if (target->hp * 10 < target->maxHP * 3) continue;  // warming to amber
            const bool enemy = target->listTarget == &game->listAlly;
            EXPECT_EQ(view->fill->color, TeamColor(enemy)) << "unit " << target->id;
            ++checked[enemy];
        }
    }
    EXPECT_GT(checked[0], 0);
    EXPECT_GT(checked[1], 0);
}

TEST_F(BattleLooks, EverySpawnButtonShowsItsKindsFigureAndName) {
    Build(8);  // a player past every kind's unlock level
    ASSERT_NE(game, nullptr);
    Step(2);
    int shown = 0;
    for (const BtnSpawn* button : game->listBtnSpawn) {
        if (!button->gameObject()->activeSelf()) continue;
        ++shown;
        const auto* view = button->gameObject()->GetComponent<SpawnButtonView>();
        ASSERT_NE(view, nullptr);
        const UnitArt* kind = art->Find(button->id);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(view->caption->text, kind->DisplayName());
        EXPECT_EQ(view->icon->skeletonDataAsset->name, kind->skeleton->name);
        EXPECT_EQ(
            view->rim->color,
            GetTheme().colors.rarity[static_cast<size_t>(UnitData::GetData(button->id)->rarity)]);
    }
    EXPECT_EQ(shown, 8);
}

TEST_F(BattleLooks, TheButtonsNamesFollowTheLanguageChosenInTheMiddleOfABattle) {
    Build(8);
    Step(2);
    SaveData::Instance().language = "vi";
    Step();
    const BtnSpawn* footman = nullptr;
    for (const BtnSpawn* b : game->listBtnSpawn)
        if (b->gameObject()->activeSelf() && b->id == 1) footman = b;
    ASSERT_NE(footman, nullptr);
    EXPECT_EQ(footman->gameObject()->GetComponent<SpawnButtonView>()->caption->text, "Bộ binh");
    SaveData::Instance().language = "en";
    Step();
    EXPECT_EQ(footman->gameObject()->GetComponent<SpawnButtonView>()->caption->text, "Footman");
}

// The field is drawn first and marks itself as the frame's still start, which a renderer keeps
// as a picture while the key stays: so the key must change whenever its items do (the camera's
// size, the field's place) and stay when nothing moved.
TEST_F(BattleLooks, TheFieldIsTheFramesStillStartAndItsKeyFollowsWhatMovesIt) {
    Build(0);
    Step();
    struct Frame {
        Platform::StillStart still;
        std::vector<Platform::MeshVertex> vertices;
    };
    auto frame = [&] {
        const Platform::DrawList& list = engine.BuildDrawList();
        return Frame{list.still, list.vertices};
    };
    auto sameVertices = [](const Frame& a, const Frame& b) {
        if (a.vertices.size() != b.vertices.size()) return false;
        for (size_t i = 0; i < a.vertices.size(); ++i)
            if (a.vertices[i].x != b.vertices[i].x || a.vertices[i].y != b.vertices[i].y)
                return false;
        return true;
    };
    const Frame first = frame();
    ASSERT_GT(first.still.itemCount, 0u);
    EXPECT_NE(first.still.key, 0u);
    const Frame again = frame();
    EXPECT_EQ(again.still.key, first.still.key);
    EXPECT_TRUE(sameVertices(first, again));

    auto* camera = scene().Find("Camera")->GetComponent<Platform::Camera>();
    camera->orthographicSize = 700;
    const Frame zoomed = frame();
    EXPECT_NE(zoomed.still.key, first.still.key) << "the camera's size";
    EXPECT_FALSE(sameVertices(first, zoomed));
    camera->orthographicSize = 540;
    EXPECT_EQ(frame().still.key, first.still.key) << "back where it was";

    Platform::GameObject* field = scene().Find("Backdrop");
    const Platform::Vec3 at = field->LocalPosition();
    field->SetLocalPosition({at.x + 10, at.y, at.z});
    EXPECT_NE(frame().still.key, first.still.key) << "the field's place";
}

}  // namespace
