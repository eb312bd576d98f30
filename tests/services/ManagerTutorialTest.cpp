// The tutorial and hint overlay: only the current step opens, a tutorial step freezes game time
// and lifts its target above the dimmed cover until game code closes it, a hint closes on a tap,
// and the bubble's side follows the target's place on the screen.

#include <gtest/gtest.h>

#include "app/ServiceLayers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "services/SaveFolder.h"
#include "services/lifecycle/ManagerGame.h"
#include "services/storage/SaveData.h"
#include "services/tutorial/ManagerTutorial.h"
#include "support/EngineFixture.h"
#include "util/Ez.h"

using namespace Kolvar;
using Platform::GameObject;
using Platform::Vec3;

namespace {

// Drives the tutorial and hint overlay through whole frames and simulated taps. The fixture puts a
// clickable target between two siblings, has BuildServiceLayers create the overlay, and runs one
// frame before a test begins. A test sets the saved step, opens the overlay with ShowTuT or
// ShowHint and closes it with Hide or a tap, then compares the target's parent, order and place
// with what they were. The saved step and ManagerGame::TIME_SCALE are static state shared by the
// game code and the tests.
class ManagerTutorialTest : public KolvarTest::EngineFixture {
  protected:
    ManagerTutorialTest() {
        GameObject* canvas = Make("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        panel = Make("Panel", canvas);
        // The panel is off the origin so that a move to the cover that kept the local position,
        // not the world one, would show in the Position checks.
        panel->SetLocalPosition({200, 100, 0});
        // With a sibling on each side the target has index 1, so putting it back first or last
        // would be noticed.
        Make("Before", panel);
        target = Make("Target", panel);
        target->SetLocalPosition({-100, 0, 0});
        target->AddComponent<Platform::Image>()->size = {160, 80};
        target->AddComponentWith<EasyButton>(
            [this](EasyButton& b) { b.OnClick([this] { ++targetClicks; }); });
        Make("After", panel);
        tutorial = BuildServiceLayers(scene(), canvas).tutorial;
        Step();
    }
    GameObject* Cover() const { return tutorial->nNode->gameObject(); }
    GameObject* Bubble() const { return tutorial->txtContent->gameObject()->parent(); }
    void TapScreen(Vec3 world) {
        // World positions count from the screen's centre and taps from its corner, so (-700, -400)
        // becomes (260, 140). The offsets are half of 1920 x 1080 and hold only for a screen of
        // that size.
        backend.input().Tap({world.x + 960, world.y + 540});
        Step();
    }
    static int& StepTuT() { return SaveData::Instance().stepTuT; }

    // Constructed before the constructor's body runs, so the save folder is in place before the
    // overlay or a test touches SaveData.
    KolvarTest::SaveFolder folder;
    GameObject* panel;
    GameObject* target;
    int targetClicks = 0;
    ManagerTutorial* tutorial;
};

TEST_F(ManagerTutorialTest, OnlyTheCurrentStepOpens) {
    // With the record at 2, step 3 comes too early and step 1 too late; neither may open or touch
    // the target.
    StepTuT() = 2;
    tutorial->ShowTuT(3, target, "later", [] {});
    tutorial->ShowHint(1, target, "earlier", [] {});
    EXPECT_FALSE(Cover()->activeSelf());
    EXPECT_EQ(ManagerGame::TIME_SCALE, 1);
    EXPECT_EQ(target->parent(), panel);
    // Nothing is open, so even a Hide that names a step must not move the record on.
    tutorial->Hide(3);
    EXPECT_EQ(StepTuT(), 2);
}

TEST_F(ManagerTutorialTest, TutorialStepFreezesTimeLiftsTheTargetAndWaitsForGameCode) {
    StepTuT() = 2;
    const Vec3 onScreen = target->Position();
    int done = 0;
    tutorial->ShowTuT(2, target, "Tap here", [&] { ++done; });
    EXPECT_EQ(ManagerGame::TIME_SCALE, 0);
    Step();
    EXPECT_EQ(Ez::TimeMod(), 0) << "game time stands still";
    EXPECT_TRUE(Cover()->activeSelf());
    EXPECT_FLOAT_EQ(tutorial->nNode->color.a, 0.4f);
    EXPECT_EQ(target->parent(), Cover());
    EXPECT_EQ(target->GetSiblingIndex(), Cover()->ChildCount() - 1) << "above the dimming";
    EXPECT_EQ(target->Position(), onScreen);
    EXPECT_EQ(tutorial->txtContent->text, "Tap here");

    // Taps on the cover are ignored; the lifted target still takes its own.
    TapScreen({-700, -400, 0});
    EXPECT_TRUE(Cover()->activeSelf());
    EXPECT_EQ(StepTuT(), 2);
    // This tap only hits because lifting kept the target at the same place on the screen.
    TapScreen(onScreen);
    EXPECT_EQ(targetClicks, 1);

    tutorial->Hide(2);
    EXPECT_EQ(ManagerGame::TIME_SCALE, 1);
    EXPECT_EQ(target->parent(), panel);
    EXPECT_EQ(target->GetSiblingIndex(), 1) << "back between its siblings";
    EXPECT_EQ(target->Position(), onScreen);
    EXPECT_FALSE(Cover()->activeSelf());
    EXPECT_EQ(tutorial->nNode->color.a, 0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(StepTuT(), 3);
    // With nothing open, neither form of Hide may run the action again or count past 3.
    tutorial->Hide(2);
    tutorial->Hide();
    EXPECT_EQ(done, 1) << "the action runs once";
    EXPECT_EQ(StepTuT(), 3);
}

TEST_F(ManagerTutorialTest, HintClosesOnATapOnTheCover) {
    StepTuT() = 4;
    int done = 0;
    tutorial->ShowHint(4, target, "Look", [&] { ++done; });
    EXPECT_TRUE(Cover()->activeSelf());
    // The cover is active but fully transparent: it does not dim the screen, yet it still catches
    // the tap below.
    EXPECT_EQ(tutorial->nNode->color.a, 0);
    EXPECT_EQ(target->parent(), panel) << "a hint never moves its target";
    EXPECT_EQ(ManagerGame::TIME_SCALE, 1);
    TapScreen({-700, -400, 0});
    EXPECT_EQ(StepTuT(), 5);
    EXPECT_FALSE(Cover()->activeSelf());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(targetClicks, 0);
}

TEST_F(ManagerTutorialTest, BubbleGoesToTheSideWithRoom) {
    // The side changes between 899 and 900, not at the middle of the screen. At 899 the target's
    // world x is -61 and the bubble goes 350 to the right, to 289, mirrored; at 900 it goes to the
    // left.
    const struct {
        float screenX;  // the target's x from the screen's left edge
        float dx, mirror;
    } cases[] = {{899, 350, -1}, {900, -350, 1}, {100, 350, -1}, {1700, -350, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screenX);
        target->SetPosition({c.screenX - 960, 20, 0});
        tutorial->ShowHint(0, target, "hint", nullptr);
        const Vec3 at = target->Position();
        EXPECT_EQ(Bubble()->Position(), (Vec3{at.x + c.dx, at.y + 50, at.z}));
        EXPECT_EQ(tutorial->imgBubble->LocalScale(), (Vec3{c.mirror, 1, 1}));
        // Hide without a number leaves the step at 0, so the next case can open step 0 again.
        tutorial->Hide();
    }
}

// On a phone's screen the side rule alone would put the bubble over a wide target at the
// bottom (the spawn buttons) or past the top edge: the bubble moves clear of the target and
// stays inside the screen, whatever the screen's shape.
TEST_F(ManagerTutorialTest, BubbleStaysInsideTheScreenAndNeverCoversItsTarget) {
    const struct {
        const char* what;
        Vec3 at;
        Platform::Vec2 size, screen;
    } cases[] = {
        {"a wide button row at the bottom", {0, -470, 0}, {1400, 140}, {2337, 1080}},
        {"a button at the top edge", {300, 500, 0}, {160, 80}, {1920, 1080}},
        {"a target at the right edge", {940, 0, 0}, {160, 80}, {1920, 1080}},
        {"a tall target on a tall screen", {0, 0, 0}, {900, 1000}, {1080, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine.SetScreenSize(c.screen);
        auto* picture = target->GetComponent<Platform::Image>();
        picture->size = c.size;
        target->SetPosition(c.at);
        tutorial->ShowHint(0, target, "hint", nullptr);
        const Platform::Rect shown =
            tutorial->imgBubble->GetComponent<Platform::Image>()->WorldRect();
        // A mirrored bubble has a negative width, so x may be its right edge: x 400 with w -300
        // spans 100 to 400. Only x is mirrored, so the height needs no such care.
        const float left = std::min(shown.x, shown.x + shown.w), right = left + std::abs(shown.w);
        const float bottom = std::min(shown.y, shown.y + shown.h), top = bottom + shown.h;
        EXPECT_GE(left, -c.screen.x / 2);
        EXPECT_LE(right, c.screen.x / 2);
        EXPECT_GE(bottom, -c.screen.y / 2);
        EXPECT_LE(top, c.screen.y / 2);
        const Platform::Rect under = picture->WorldRect();
        const bool covers = left < under.x + under.w && right > under.x &&
                            bottom < under.y + under.h && top > under.y;
        // The tall target fills the screen's height of 1000 and leaves 90 on each side, so the
        // bubble has no free place; there only the screen's edges are checked.
        if (c.size.y < c.screen.y / 2) {
            EXPECT_FALSE(covers);
        }
        tutorial->Hide();
    }
}

TEST_F(ManagerTutorialTest, HideRestartsGameTimeWhateverItWas) {
    // A value other than 0 and 1 shows that a hint leaves the scale alone and that Hide sets 1
    // instead of restoring the earlier value.
    ManagerGame::TIME_SCALE = 0.5f;
    tutorial->ShowHint(0, target, "hint", nullptr);
    EXPECT_EQ(ManagerGame::TIME_SCALE, 0.5f);
    tutorial->Hide();
    EXPECT_EQ(ManagerGame::TIME_SCALE, 1);
    EXPECT_EQ(StepTuT(), 0) << "closing without completing";
}

TEST_F(ManagerTutorialTest, ActionMayOpenTheNextStep) {
    GameObject* next = Make("Next", panel);
    int nextDone = 0;
    // The action runs inside Hide(0) and opens step 1 from there. That works only if Hide has
    // already put the first target back, moved the record to 1 and let go of its own action;
    // cleaning up afterwards would close the step just opened.
    tutorial->ShowTuT(0, target, "one",
                      [&] { tutorial->ShowTuT(1, next, "two", [&] { ++nextDone; }); });
    tutorial->Hide(0);
    EXPECT_EQ(target->parent(), panel);
    EXPECT_EQ(next->parent(), Cover());
    EXPECT_TRUE(Cover()->activeSelf());
    EXPECT_EQ(ManagerGame::TIME_SCALE, 0);
    tutorial->Hide(1);
    EXPECT_EQ(nextDone, 1) << "the next step kept its own action";
    EXPECT_EQ(next->parent(), panel);
    // Next was added after Before, Target and After, so its own place is 3.
    EXPECT_EQ(next->GetSiblingIndex(), 3);
}

TEST_F(ManagerTutorialTest, AskingTwiceForTheSameStepNeverStrandsTheTarget) {
    tutorial->ShowTuT(0, target, "one", nullptr);
    // The target already sits on the cover here. Noting its parent afresh would record the cover
    // as its home, and Hide would leave it there.
    tutorial->ShowTuT(0, target, "one again", nullptr);
    tutorial->Hide(0);
    EXPECT_EQ(target->parent(), panel);
    EXPECT_EQ(target->GetSiblingIndex(), 1);
}

}  // namespace
