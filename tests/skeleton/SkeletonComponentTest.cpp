// The two skeleton components: built on their first frame, advanced in the animation step,
// drawn as meshes in screen pixels (mirrored by a negative x scale), copied without their state.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/skeleton/InterfaceSkeleton.h"
#include "platform/skeleton/WorldSkeleton.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"
#include "skeleton/TestSkeletons.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

class SkeletonComponents : public KolvarTest::EngineFixture {
  protected:
    template <class T>
    T* Add(GameObject* o, const char* animation = "beat") {
        return o->AddComponentWith<T>([&](T& s) {
            s.skeletonDataAsset = asset;
            s.startingAnimation = animation;
        });
    }
    // The screen box of the vertices of one draw item.
    static Rect Box(const DrawList& list, const DrawItem& item) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (uint32_t i = 0; i < item.vertexCount; ++i) {
            const MeshVertex& v = list.vertices[item.firstVertex + i];
            x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    SkeletonDataAssetRef asset = KolvarTest::TestAsset();
};

TEST_F(SkeletonComponents, BuildTheirStateOnTheFirstFrameAndAdvanceInTheAnimationStep) {
    auto* world = Add<WorldSkeleton>(Make("Unit"));
    EXPECT_EQ(world->state(), nullptr);
    EXPECT_EQ(world->skeleton(), nullptr);
    Step();
    ASSERT_TRUE(world->state());
    EXPECT_EQ(world->state()->GetCurrent(0)->AnimationName(), "beat");
    EXPECT_NEAR(world->state()->GetCurrent(0)->TrackTime(), 1.0f / 60, 1e-6f);
    world->timeScale = 0.5f;
    Step(2);
    EXPECT_NEAR(world->state()->GetCurrent(0)->TrackTime(), 2.0f / 60, 1e-6f);
    // Nothing drew it: the steps left the bones in the pose it was built with, and asking for
    // the pose poses it now.
    EXPECT_NEAR(world->skeleton()->FindBone("arm")->rotation, 0, 1e-6f);
    EXPECT_NEAR(world->PosedSkeleton()->FindBone("arm")->rotation, 90.0f * 2 / 60, 1e-3f);
    // Once drawn, the step poses it as it advances.
    Step();
    EXPECT_NEAR(world->skeleton()->FindBone("arm")->rotation, 90.0f * 2.5f / 60, 1e-3f);
}

TEST_F(SkeletonComponents, DrawMeshesInScreenPixelsAndMirrorByANegativeScale) {
    GameObject* unit = Make("Unit");
    unit->SetLocalPosition({100, 50, 0});
    Add<WorldSkeleton>(unit, "");
    Step();
    const DrawList& list = engine.BuildDrawList();
    // The body region (page "p") and the coloured fist; the point draws nothing.
    ASSERT_EQ(list.items.size(), 2u);
    const DrawItem& body = list.items[0];
    EXPECT_EQ(body.kind, DrawItem::Kind::Mesh);
    EXPECT_EQ(body.sprite, asset->atlases[0].picture.get());
    EXPECT_EQ(body.indexCount, 6u);
    const Rect bodyBox = Box(list, body);
    EXPECT_FLOAT_EQ(bodyBox.x, 960 + 100 - 8);
    EXPECT_FLOAT_EQ(bodyBox.y, 540 + 50 - 16);
    EXPECT_FLOAT_EQ(bodyBox.w, 16);
    EXPECT_FLOAT_EQ(bodyBox.h, 32);
    // The bottom-left corner shows the region's bottom-left texel: u 0, v 32/64.
    EXPECT_FLOAT_EQ(list.vertices[body.firstVertex].u, 0);
    EXPECT_FLOAT_EQ(list.vertices[body.firstVertex].v, 0.5f);
    const DrawItem& fist = list.items[1];
    EXPECT_EQ(fist.sprite, nullptr);
    EXPECT_EQ(list.vertices[fist.firstVertex].color, Color::Hex(0xff0000));
    EXPECT_FLOAT_EQ(Box(list, fist).x, 960 + 100);  // x 0..4 on the arm

    unit->SetLocalScale({-1, 1, 1});  // facing left
    const DrawList& mirrored = engine.BuildDrawList();
    const Rect fistBox = Box(mirrored, mirrored.items[1]);
    EXPECT_FLOAT_EQ(fistBox.x, 960 + 100 - 4);
    EXPECT_FLOAT_EQ(fistBox.w, 4);
    EXPECT_FLOAT_EQ(fistBox.y, 540 + 50 + 10);
}

TEST_F(SkeletonComponents, AnInterfaceSkeletonDrawsInInterfacePixelsAndCanTakeThePointer) {
    GameObject* canvas = Make("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* face = Make("Face", canvas);
    face->SetLocalPosition({-200, 0, 0});
    auto* ui = Add<InterfaceSkeleton>(face, "");
    Step();
    const DrawList& list = engine.BuildDrawList();
    ASSERT_FALSE(list.items.empty());
    EXPECT_FLOAT_EQ(Box(list, list.items[0]).x, 960 - 200 - 8);
    EXPECT_FALSE(ui->HitTest({-200, 0}));
    ui->raycastTarget = true;
    EXPECT_TRUE(ui->HitTest({-200, 0}));
    EXPECT_FALSE(ui->HitTest({-100, 0}));
}

TEST_F(SkeletonComponents, ACopyBuildsItsOwnStateOnItsFirstFrame) {
    auto* original = Add<WorldSkeleton>(Make("Unit"));
    Step();
    WorldSkeleton* copy = Instantiate(original, nullptr);
    EXPECT_EQ(copy->state(), nullptr);
    EXPECT_EQ(copy->skeletonDataAsset, original->skeletonDataAsset);
    Step();
    ASSERT_TRUE(copy->state());
    EXPECT_NE(copy->state(), original->state());
    EXPECT_NEAR(copy->state()->GetCurrent(0)->TrackTime(), 1.0f / 60, 1e-6f);
}

TEST_F(SkeletonComponents, MissingDataLeavesNoStateAndAnUnknownStartIsLogged) {
    auto* empty = Make("Empty")->AddComponent<WorldSkeleton>();
    auto* wrong = Add<WorldSkeleton>(Make("Wrong"), "fly");
    Step(2);
    EXPECT_EQ(empty->state(), nullptr);
    ASSERT_TRUE(wrong->state());  // built, without the unknown animation
    EXPECT_EQ(wrong->state()->GetCurrent(0), nullptr);
    ASSERT_EQ(CountLogs(LogType::Exception), 1);
    EXPECT_EQ(logs.back().message, "skeleton \"tester\" has no animation \"fly\"");
}

}  // namespace
