// The press-effect button: its frame-by-frame scale, the primary-button guard, leaving while
// pressed, the disabled look with its own grey material, pictures, the lowered child and
// animations.

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Resources.h"
#include "platform/skeleton/InterfaceSkeleton.h"
#include "platform/ui/Canvas.h"
#include "skeleton/TestSkeletons.h"
#include "support/EngineFixture.h"
#include "ui/EasyButton.h"

using namespace Kolvar;
using Platform::GameObject;
using Platform::Image;
using Platform::PointerButton;
using Platform::Sprite;
using Platform::Vec2;

namespace {

// The size matters as much as the name: a test below expects the button to take on the size of the
// picture it is given.
Platform::SpriteRef Picture(const char* name, int w, int h) {
    return Platform::MakeShapeSprite(name, Sprite::Shape::RoundRect, Platform::Color::White(), w,
                                     h);
}

// Gives each test a fresh canvas and counts clicks. Input is queued on the backend and takes
// effect in the next Step, so a test sends a pointer event, steps, and then looks at the button.
class Button : public KolvarTest::EngineFixture {
  protected:
    Button() {
        canvas = Make("Canvas");
        canvas->AddComponent<Platform::Canvas>();
    }
    // A 200 x 100 button at the screen centre with a picture and a lowered child.
    EasyButton* MakeButton(const std::function<void(EasyButton&)>& configure = {}) {
        // The button hangs under the canvas and has its picture before the EasyButton is added, so
        // the setup function can refer to both the picture and the icon.
        GameObject* o = Make("Button", canvas);
        Image* picture = o->AddComponent<Image>();
        picture->size = {200, 100};
        GameObject* icon = Make("Icon", o);
        // A height with a fraction, so the tests can tell the original 7.8 from the whole 7 that
        // the button keeps as its base.
        icon->SetLocalPosition({0, 7.8f, 0});
        // The icon lies over the middle of the button, where the tests press. Without this it
        // would be a pointer target of its own.
        icon->AddComponent<Image>()->raycastTarget = false;
        return o->AddComponentWith<EasyButton>([&](EasyButton& b) {
            b.img = picture;
            b.lowObjWhenPress = icon;
            b.lowPixelWhenPress = 5;
            b.normalSprite = normal;
            b.pressedSprite = pressed;
            b.disableSprite = disabled;
            // The counter belongs to the fixture, so clicks on several buttons in one test add up.
            b.OnClick([this] { ++clicks; });
            // Runs last and can therefore override any of the settings above.
            if (configure) configure(b);
        });
    }
    float ScaleX(EasyButton* b) { return b->gameObject()->LocalScale().x; }
    // The middle of a 1920 x 1080 screen. The 200 x 100 button reaches from 860 to 1060 across and
    // from 490 to 590 in height.
    static constexpr Vec2 kCentre{960, 540};

    GameObject* canvas;
    Platform::SpriteRef normal = Picture("normal", 200, 100);
    Platform::SpriteRef pressed = Picture("pressed", 200, 100);
    // Smaller than the other two, so that a change of the picture's size shows when the button is
    // disabled.
    Platform::SpriteRef disabled = Picture("disabled", 180, 90);
    int clicks = 0;
};

// The scale moves by 0.02 a frame and is held between 0.95 and 1. Pressing gives 0.98, 0.96 and
// then 0.95 instead of 0.94; releasing gives 0.97, 0.99 and then 1 instead of 1.01. The fourth
// frame of each half shows that the scale then rests.
TEST_F(Button, APressShrinksInThreeFramesAndAReleaseGrowsBackInThree) {
    EasyButton* b = MakeButton();
    backend.input().PointerDown(kCentre);
    std::vector<float> scales;
    for (int i = 0; i < 4; ++i) {
        Step();
        scales.push_back(ScaleX(b));
    }
    backend.input().PointerUp(kCentre);
    for (int i = 0; i < 4; ++i) {
        Step();
        scales.push_back(ScaleX(b));
    }
    const std::vector<float> expected{0.98f, 0.96f, 0.95f, 0.95f, 0.97f, 0.99f, 1, 1};
    ASSERT_EQ(scales.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(scales[i], expected[i], 1e-5f) << "frame " << i + 1;
    // Compared exactly: the scale has to end at 1 itself, not at a sum of steps close to it. A
    // scaleFlow of 0 means that no change is still running.
    EXPECT_EQ(b->gameObject()->LocalScale(), (Platform::Vec3{1, 1, 1}));
    EXPECT_EQ(b->scaleFlow, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Button, ThePressedLookAndTheLoweredChild) {
    EasyButton* b = MakeButton();
    GameObject* icon = b->lowObjWhenPress;
    EXPECT_EQ(b->basePosY, 7);  // truncated when the button was made
    // Switched on after the button was made and still obeyed at the press, so the flag is not read
    // just once at the start.
    b->enableSpriteFX = true;
    backend.input().PointerDown(kCentre);
    Step();
    EXPECT_EQ(b->img->sprite, pressed);
    // The base of 7 less the 5 of lowPixelWhenPress.
    EXPECT_FLOAT_EQ(icon->LocalPosition().y, 2);
    backend.input().PointerUp(kCentre);
    Step();
    EXPECT_EQ(b->img->sprite, normal);
    // The release goes back to the truncated base, so the icon ends at 7 and not at the 7.8 it
    // started from.
    EXPECT_FLOAT_EQ(icon->LocalPosition().y, 7);
}

TEST_F(Button, TheSecondaryButtonDoesNothing) {
    EasyButton* b = MakeButton([](EasyButton& e) { e.enableSpriteFX = true; });
    // Set by hand so that a change to the pressed picture, or to none, would be noticed at the
    // end.
    b->img->sprite = normal;
    backend.input().Tap(kCentre, PointerButton::Secondary);
    Step(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->scaleFlow, 0);
    EXPECT_FLOAT_EQ(ScaleX(b), 1);
    EXPECT_EQ(b->img->sprite, normal);
    // Still 7.8: even a press and release would have left it at 7, so this shows that neither was
    // acted on.
    EXPECT_FLOAT_EQ(b->lowObjWhenPress->LocalPosition().y, 7.8f);
}

TEST_F(Button, PressThenLeaveRunsNoClickAndRestoresTheLook) {
    EasyButton* b = MakeButton([](EasyButton& e) { e.enableSpriteFX = true; });
    backend.input().PointerDown(kCentre);
    Step(2);
    EXPECT_EQ(b->img->sprite, pressed);
    backend.input().PointerMove({960, 900});  // off the button
    Step();
    EXPECT_EQ(b->img->sprite, normal);
    EXPECT_FLOAT_EQ(b->lowObjWhenPress->LocalPosition().y, 7);
    // Leaving starts the growth back to full size, in the same frame that restores the picture and
    // the icon.
    EXPECT_EQ(b->scaleFlow, 1);
    // The release comes outside the button and must not click. After two pressed frames the scale
    // was 0.96, so four more frames are more than enough to reach 1.
    backend.input().PointerUp({960, 900});
    Step(4);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(ScaleX(b), 1);
}

TEST_F(Button, ADisabledButtonIgnoresThePointerAndLeavingAnUnpressedOneDoesNothing) {
    EasyButton* b = MakeButton();
    b->SetEnable(false);
    backend.input().Tap(kCentre);
    Step(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(ScaleX(b), 1);
    // Called directly, as the pointer may leave a button it never pressed. Without a press no
    // growth may start, so scaleFlow stays 0.
    b->OnPointerExit({});
    EXPECT_EQ(b->scaleFlow, 0);
}

TEST_F(Button, DisabledWithGreyAndPicturesThenEnabledAgain) {
    EasyButton* b = MakeButton([](EasyButton& e) {
        e.enableGrayFX = true;
        e.enableSpriteFX = true;
    });
    GameObject* hidden = Make("Hidden", b->gameObject());
    Image* hiddenPicture = hidden->AddComponent<Image>();
    // Hidden before the button is disabled, so the grey has to pass it by.
    hidden->SetActive(false);
    Image* icon = b->lowObjWhenPress->GetComponent<Image>();

    b->SetEnable(false);
    ASSERT_TRUE(b->greyMat);
    // One grey material serves the button's picture and the shown icon below it.
    EXPECT_EQ(b->img->material, b->greyMat);
    EXPECT_EQ(icon->material, b->greyMat);
    EXPECT_EQ(hiddenPicture->material, nullptr);  // not shown: left alone
    EXPECT_FLOAT_EQ(b->img->material->GetFloat("flyColor"), 1);
    EXPECT_EQ(b->img->sprite, disabled);
    // The picture takes the size of the disabled sprite, 180 x 90, and goes back to 200 x 100 with
    // the normal one when the button is enabled.
    EXPECT_EQ(b->img->size, (Vec2{180, 90}));
    EXPECT_FALSE(b->Enable());

    b->SetEnable(true);
    EXPECT_EQ(b->img->material, nullptr);
    EXPECT_EQ(icon->material, nullptr);
    EXPECT_EQ(b->img->sprite, normal);
    EXPECT_EQ(b->img->size, (Vec2{200, 100}));
}

TEST_F(Button, TwoDisabledButtonsHoldTwoGreyMaterialCopies) {
    EasyButton* a = MakeButton([](EasyButton& e) { e.enableGrayFX = true; });
    EasyButton* b = MakeButton([](EasyButton& e) { e.enableGrayFX = true; });
    a->SetEnable(false);
    b->SetEnable(false);
    ASSERT_TRUE(a->greyMat && b->greyMat);
    EXPECT_NE(a->greyMat, b->greyMat);
    // The resource the copies were made from. Its flyColor is still 0 while theirs is 1, so
    // disabling a button did not write into it.
    const auto shared = Platform::Resources::LoadMaterial(EasyButton::kGreyMaterial);
    EXPECT_NE(a->greyMat, shared);
    EXPECT_EQ(a->greyMat->shader, "grey");
    EXPECT_FLOAT_EQ(shared->GetFloat("flyColor"), 0);  // the resource itself is untouched
    // Changes one copy and reads the other, which a shared material would fail.
    a->greyMat->SetFloat("flyColor", 0.25f);
    EXPECT_FLOAT_EQ(b->greyMat->GetFloat("flyColor"), 1);
}

TEST_F(Button, TheCaptionText) {
    EasyButton* bare = MakeButton();
    EXPECT_EQ(bare->Text(), "");
    // Without a label the text has nowhere to go: setting it does nothing and reading it gives an
    // empty string, with no crash.
    bare->SetText("Play");
    EXPECT_EQ(bare->Text(), "");
    auto* label = Make("Label", bare->gameObject())->AddComponent<Platform::Text>();
    bare->txt = label;
    bare->SetText("Play");
    EXPECT_EQ(label->text, "Play");
    EXPECT_EQ(bare->Text(), "Play");
}

TEST_F(Button, HiddenWhilePressedIsRestoredAtOnceAndShowsAtFullSize) {
    EasyButton* b = MakeButton([](EasyButton& e) { e.enableSpriteFX = true; });
    backend.input().PointerDown(kCentre);
    Step(2);
    // The checks that follow come before any Step, because a hidden button cannot be counted on to
    // finish its growth frame by frame. The look and the scale have to be restored within this
    // call.
    b->gameObject()->SetActive(false);
    EXPECT_EQ(b->img->sprite, normal);
    EXPECT_FLOAT_EQ(b->lowObjWhenPress->LocalPosition().y, 7);
    EXPECT_FLOAT_EQ(ScaleX(b), 1);
    b->gameObject()->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(ScaleX(b), 1);
}

TEST_F(Button, AnimationsPlayThroughTheController) {
    GameObject* face = Make("Face", canvas);
    auto* skin = face->AddComponentWith<Platform::InterfaceSkeleton>(
        [](Platform::InterfaceSkeleton& s) { s.skeletonDataAsset = KolvarTest::TestAsset(); });
    auto* controller = face->AddComponent<ManagerSkeleton>();
    EasyButton* b = MakeButton([&](EasyButton& e) {
        e.enableSkeletonFX = true;
        e.skeleton = controller;
        e.normalAnim = "beat";
        e.disableAnim = "swing";
    });
    Step();
    b->SetEnable(true);  // plays the normal animation
    Step(10);
    // No pressed animation: pressing keeps the normal one running without a restart.
    backend.input().PointerDown(kCentre);
    Step();
    EXPECT_EQ(controller->AnimName(0), "beat");
    // Ten frames before the press and one after it make 11 at 60 a second. A restart at the press
    // would leave the time near zero.
    EXPECT_NEAR(skin->state()->GetCurrent(0)->TrackTime(), 11.0f / 60, 1e-5f);
    backend.input().PointerUp(kCentre);
    Step();
    b->SetEnable(false);
    // The change shows at once, without a Step in between.
    EXPECT_EQ(controller->AnimName(0), "swing");
}

}  // namespace
