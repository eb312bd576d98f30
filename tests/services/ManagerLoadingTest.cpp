// The loading cover: input blocked at once, 101 frames of fading each way, the completion
// action run once by the fade-in that ends first.

#include <gtest/gtest.h>

#include "platform/ui/FadeLayer.h"
#include "services/popups/ManagerLoading.h"
#include "support/EngineFixture.h"

using namespace Kolvar;

namespace {

// Sets a ManagerLoading over a transparent layer that lets input through, then steps frames and
// reads the layer's alpha and blocking flag. The static calls Show, InstantShow and Hide act on
// this manager. Alpha moves by 0.01 a frame, and because the float sum of 100 such steps falls
// just short of 1, a fade needs a 101st frame to reach its end.
class ManagerLoadingTest : public KolvarTest::EngineFixture {
  protected:
    ManagerLoadingTest() {
        Platform::GameObject* root = Make("Loading");
        cover =
            Make("Cover", root)->AddComponentWith<Platform::FadeLayer>([](Platform::FadeLayer& f) {
                f.alpha = 0;
                f.blocksInput = false;
            });
        manager =
            root->AddComponentWith<ManagerLoading>([&](ManagerLoading& m) { m.canvas = cover; });
    }
    Platform::FadeLayer* cover = nullptr;
    ManagerLoading* manager = nullptr;
};

TEST_F(ManagerLoadingTest, ShowBlocksAtOnceAndRunsTheActionAfter101Frames) {
    int runs = 0;
    ManagerLoading::Show([&] { ++runs; });
    EXPECT_TRUE(cover->blocksInput);
    EXPECT_EQ(cover->alpha, 0);
    Step();
    EXPECT_EQ(cover->alpha, 0.01f);
    // Together with the step before this makes 100 frames, so alpha is almost 1 and the action
    // must still wait.
    Step(99);
    EXPECT_LT(cover->alpha, 1);
    EXPECT_GT(cover->alpha, 0.9999f);
    EXPECT_EQ(runs, 0);
    Step();
    EXPECT_EQ(cover->alpha, 1);
    EXPECT_EQ(runs, 1);
    // The action is cleared once it has run, so a later fade cannot run it again.
    EXPECT_FALSE(manager->actDone);
    Step(200);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(cover->blocksInput) << "blocks until Hide";
}

TEST_F(ManagerLoadingTest, InstantShowThenHideFadesOutIn101Frames) {
    int runs = 0;
    manager->actDone = [&] { ++runs; };  // no fade-in: never run
    ManagerLoading::InstantShow();
    EXPECT_EQ(cover->alpha, 1);
    EXPECT_TRUE(cover->blocksInput);
    ManagerLoading::Hide();
    Step(100);
    // The same rounding on the way down leaves a small remainder after 100 frames, and input stays
    // blocked until it is gone.
    EXPECT_GT(cover->alpha, 0);
    EXPECT_TRUE(cover->blocksInput);
    Step();
    EXPECT_EQ(cover->alpha, 0);
    EXPECT_FALSE(cover->blocksInput);
    EXPECT_EQ(runs, 0);
}

TEST_F(ManagerLoadingTest, SecondShowReplacesTheActionAndTheFirstFadeRunsIt) {
    std::vector<std::string> runs;
    ManagerLoading::Show([&] { runs.push_back("a1"); });
    Step(40);
    ManagerLoading::Show([&] { runs.push_back("a2"); });
    // 40 and 61 make the 101 frames of the first fade. Both fades share one action slot, so it
    // finds "a2" there; the second fade ends 40 frames later and finds none.
    Step(61);
    EXPECT_EQ(runs, std::vector<std::string>{"a2"}) << "when the first fade ends";
    Step(40);
    EXPECT_EQ(runs, std::vector<std::string>{"a2"});
    EXPECT_EQ(cover->alpha, 1);
}

TEST_F(ManagerLoadingTest, HideDuringAFadeInLeavesTheLastEndingFadeInCharge) {
    ManagerLoading::Show(nullptr);
    Step(50);
    // Hide does not stop the running fade-in, so both change alpha from here on.
    ManagerLoading::Hide();
    Step(51);  // the fade-in ends: opaque, the fade-out goes on
    // The fade-out began at frame 50 and ends at 151, 50 frames after the fade-in's end at 101, so
    // its result is the one that stays.
    Step(50);
    EXPECT_EQ(cover->alpha, 0);
    EXPECT_FALSE(cover->blocksInput);
}

TEST_F(ManagerLoadingTest, AnActionThatShowsAgainKeepsItsOwnAction) {
    int second = 0;
    // The inner Show fills the action slot while the outer action is running. Clearing the slot
    // after the call instead of before it would lose the inner action.
    ManagerLoading::Show([&] { ManagerLoading::Show([&] { ++second; }); });
    Step(101 + 101);
    EXPECT_EQ(second, 1);
}

TEST_F(ManagerLoadingTest, WithoutAManagerTheStaticsFail) {
    Platform::Destroy(manager->gameObject());
    // The statics fail only once the destruction has been carried out, hence the step.
    Step();
    EXPECT_THROW(ManagerLoading::Show(nullptr), std::runtime_error);
    EXPECT_THROW(ManagerLoading::InstantShow(), std::runtime_error);
    EXPECT_THROW(ManagerLoading::Hide(), std::runtime_error);
}

}  // namespace
