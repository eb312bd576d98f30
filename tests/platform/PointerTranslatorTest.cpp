// The backends' one pointer translator: what a raw mouse or touch event becomes in the engine's
// input. Each mouse button is held on its own, so "press left, press right, release right,
// release left" releases both and the next tap reaches its button; a press off the screen
// reaches nothing; a held press follows the pointer along the screen's edge; touches are
// pointers 1, 2, ... and their numbers are reused once lifted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/PointerTranslator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// The queued input in short: "down 0 L 10,1070", "move 1 960,540", "up 0 R ...", "wheel ...".
std::vector<std::string> Queued(Input& input) {
    std::vector<std::string> out;
    for (const RawInput& r : input.queue()) {
        const char* button = r.button == PointerButton::Primary     ? "L"
                             : r.button == PointerButton::Secondary ? "R"
                                                                    : "M";
        const std::string at = std::to_string(static_cast<int>(r.position.x)) + "," +
                               std::to_string(static_cast<int>(r.position.y));
        const std::string id = std::to_string(r.pointerId);
        switch (r.kind) {
            case RawInput::Kind::PointerDown:
                out.push_back("down " + id + " " + button + " " + at);
                break;
            case RawInput::Kind::PointerUp:
                out.push_back("up " + id + " " + button + " " + at);
                break;
            case RawInput::Kind::PointerMove:
                out.push_back("move " + id + " " + at);
                break;
            case RawInput::Kind::Scroll:
                out.push_back("wheel " + at);
                break;
            default:
                break;
        }
    }
    input.queue().clear();
    return out;
}

// A window of 1920 x 1080 window pixels: a window pixel (x, y) is reference pixel (x, 1080 - y).
const Letterbox kBox = Letterbox::Fit(1920, 1080);
constexpr PointerButton L = PointerButton::Primary, R = PointerButton::Secondary;

TEST(PointerTranslator, EachMouseButtonIsHeldOnItsOwn) {
    PointerTranslator t;
    Input in;
    t.MousePress(in, kBox, {100, 100}, L);
    t.MousePress(in, kBox, {100, 100}, R);
    t.MouseRelease(in, kBox, {110, 100}, R);
    t.MouseRelease(in, kBox, {120, 100}, L);
    t.MouseRelease(in, kBox, {120, 100}, L);  // a second release of a button up: nothing
    EXPECT_EQ(Queued(in), (std::vector<std::string>{"down 0 L 100,980", "down 0 R 100,980",
                                                    "up 0 R 110,980", "up 0 L 120,980"}));
}

TEST(PointerTranslator, APressOffTheScreenReachesNothingAndAHeldOneKeepsToTheEdge) {
    PointerTranslator t;
    Input in;
    // Off the screen: no press, no release; the free pointer moves only over the screen.
    t.MousePress(in, kBox, {-5, 100}, L);
    t.MouseMove(in, kBox, {-5, 120});
    t.MouseRelease(in, kBox, {-5, 120}, L);
    t.MouseWheel(in, kBox, {2000, 100}, 1);
    EXPECT_TRUE(Queued(in).empty());
    // Held from the screen: followed beyond it along the edge, released there.
    t.MousePress(in, kBox, {10, 100}, L);
    t.MouseMove(in, kBox, {-50, 100});
    t.MouseRelease(in, kBox, {-50, 1200}, L);
    t.MouseWheel(in, kBox, {960, 540}, -2);
    EXPECT_EQ(Queued(in), (std::vector<std::string>{"down 0 L 10,980", "move 0 0,980", "up 0 L 0,0",
                                                    "wheel 960,540"}));
}

TEST(PointerTranslator, TouchesArePointersFromOneAndReuseLiftedNumbers) {
    PointerTranslator t;
    Input in;
    t.TouchPress(in, kBox, 501, {100, 100});
    t.TouchPress(in, kBox, 502, {200, 100});
    t.TouchRelease(in, kBox, 501, {100, 100});
    t.TouchPress(in, kBox, 503, {300, 100});  // takes the lifted 1
    t.TouchPress(in, kBox, 504, {-10, 100});  // off the screen: pointer 3, never delivered
    t.TouchMove(in, kBox, 504, {50, 100});
    t.TouchRelease(in, kBox, 504, {50, 100});
    t.TouchMove(in, kBox, 502, {2500, 100});  // kept on the edge
    t.TouchRelease(in, kBox, 502, {2500, 100});
    t.TouchRelease(in, kBox, 999, {0, 0});  // a finger never seen
    EXPECT_EQ(Queued(in),
              (std::vector<std::string>{"down 1 L 100,980", "down 2 L 200,980", "up 1 L 100,980",
                                        "down 1 L 300,980", "move 2 1920,980", "up 2 L 1920,980"}));
}

// Through the engine: after the two buttons' presses and releases on the backdrop nothing is
// left down, so the next tap clicks the button it lands on.
class TranslatedTap : public KolvarTest::EngineFixture {};

TEST_F(TranslatedTap, TheTapAfterTwoButtonsPressedAndReleasedReachesItsButton) {
    struct Clicks : ComponentBase<Clicks> {
        int n = 0;
        unsigned PointerEvents() const override { return kPointerClick; }
        void OnPointerClick(const PointerEvent&) override { ++n; }
    };
    Make("Canvas")->AddComponent<Canvas>();
    GameObject* button = Make("Button", scene().Find("Canvas"));
    button->AddComponent<Image>()->size = {200, 100};
    auto* clicks = button->AddComponent<Clicks>();  // at the middle: window pixel (960, 540)
    PointerTranslator t;
    Input& in = backend.input();
    t.MousePress(in, kBox, {100, 100}, L);
    t.MousePress(in, kBox, {100, 100}, R);
    t.MouseRelease(in, kBox, {100, 100}, R);
    t.MouseRelease(in, kBox, {100, 100}, L);
    Step();
    t.MousePress(in, kBox, {960, 540}, L);
    t.MouseRelease(in, kBox, {960, 540}, L);
    Step();
    EXPECT_EQ(clicks->n, 1);
}

}  // namespace
