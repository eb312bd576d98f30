// The battle screen's looks through the unit art and the theme: every drawn bar floats at its
// kind's bar height in its side's team colour (from the frame it is handed to a unit), and every
// spawn button shows its kind's figure and name.

#include <gtest/gtest.h>

#include "app/BattleScreen.h"
#include "battle/BtnSpawn.h"
#include "battle/HPBar.h"
#include "battle/HPLoss.h"
#include "battle/LogicGame.h"
#include "battle/Unit.h"
#include "data/AttackData.h"
#include "data/LevelFile.h"
#include "data/UnitData.h"
#include "looks/HPBarView.h"
#include "looks/HPLossView.h"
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

// A number writes its looks only when they change: a show in the middle of its life or after it
// has faded must still bring the new digits, the pop and the full colour back.
TEST_F(BattleLooks, ADamageNumberShownAgainTakesItsNewDigitsPopsAndFadesAgain) {
    Build(0);
    Step();
    ASSERT_FALSE(game->listHPLoss.empty());
    HPLoss* number = game->listHPLoss[0];
    const auto* view = number->gameObject()->GetComponent<HPLossView>();
    ASSERT_NE(view, nullptr);
    number->Show(12);
    Step(30);  // at rest: whole and unscaled
    EXPECT_EQ(view->outline->text, "-12");
    EXPECT_EQ(number->txt->color.a, 1);
    EXPECT_EQ(view->label->LocalScale().x, 1);
    for (int damage : {345, 345}) {  // new digits, then the same ones again
        number->Show(damage);
        Step();
        EXPECT_EQ(view->outline->text, "-345");
        EXPECT_GT(view->label->LocalScale().x, 1.25f) << "the pop starts again";
    }
    Step(50);
    EXPECT_LT(number->txt->color.a, 0.6f) << "fading";
    EXPECT_FLOAT_EQ(view->outline->color.a, number->txt->color.a * 0.85f);
    Step(20);
    ASSERT_FALSE(number->gameObject()->activeSelf());
    number->Show(7);
    Step();
    EXPECT_EQ(number->txt->color.a, 1) << "a number back from its pool shows whole";
    EXPECT_EQ(view->outline->text, "-7");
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
