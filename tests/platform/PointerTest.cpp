// Pointer events derived from raw input: press, release, click, leave and drag.

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/FadeLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

struct Probe : ComponentBase<Probe> {
    std::vector<std::string> events;
    Vec2 lastPosition;
    // Wheel turns are left out of the mask, so a turn over a Probe passes on to a handler further
    // up.
    unsigned PointerEvents() const override {
        return kPointerDown | kPointerUp | kPointerClick | kPointerExit | kPointerBeginDrag |
               kPointerDrag | kPointerEndDrag;
    }
    void Note(const char* what, const PointerEvent& e) {
        // The suffix "/2" marks the secondary button. An event from another button is noted by its
        // bare name.
        events.push_back(std::string(what) + (e.button == PointerButton::Secondary ? "/2" : ""));
        // Overwritten by every noted event, so a test sees the position of the last one.
        lastPosition = e.position;
    }
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
    void OnPointerExit(const PointerEvent& e) override { Note("exit", e); }
    void OnBeginDrag(const PointerEvent& e) override { Note("begin", e); }
    void OnDrag(const PointerEvent& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Note("end", e); }
};

class Pointer : public KolvarTest::EngineFixture {
  protected:
    Pointer() {
        canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // A 200 x 100 hit target centred at interface position p (screen point p + (960, 540)).
    Probe* Button(const std::string& name, Vec3 p, GameObject* parent = nullptr) {
        GameObject* o = Make(name, parent ? parent : canvas);
        o->SetLocalPosition(p);
        // The picture supplies the area that the pointer can hit, and the Probe on the same object
        // hears the events.
        auto* img = o->AddComponent<Image>();
        img->size = {200, 100};
        return o->AddComponent<Probe>();
    }
    GameObject* canvas;
};

TEST_F(Pointer, PressAndReleaseOnTheTargetClick) {
    Probe* b = Button("B", {0, 0, 0});
    // A tap is a press and a release at one point, and a single frame handles both, so the three
    // events arrive within one step.
    backend.input().Tap({960, 540});
    Step();
    EXPECT_EQ(b->events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(Pointer, TheTopmostTargetTakesThePressAndChildrenBubbleUp) {
    Probe* under = Button("Under", {0, 0, 0});
    Probe* over = Button("Over", {50, 0, 0});
    GameObject* label = Make("Label", over->gameObject());
    label->AddComponent<Image>()->size = {20, 20};  // a child picture without a handler
    // Under covers x from 860 to 1060 and Over from 910 to 1110, so 1010 lies in both. Over was
    // added later and is on top. The point is also the middle of the label, which has no handler,
    // so its parent Over gets the events.
    backend.input().Tap({1010, 540});
    Step();
    EXPECT_TRUE(under->events.empty());
    EXPECT_EQ(over->events, (std::vector<std::string>{"down", "up", "click"}));
}

// A wheel turn goes to the handler of wheel turns above the topmost target under the pointer,
// past a button that takes only presses; nothing hears a turn over no target.
TEST_F(Pointer, AWheelTurnBubblesToTheScrollingHandlerUnderThePointer) {
    struct Scroller : ComponentBase<Scroller> {
        std::vector<float> turns;
        unsigned PointerEvents() const override { return kPointerScroll; }
        void OnScroll(const PointerEvent& e) override { turns.push_back(e.scroll); }
    };
    // The list has no picture of its own, so a turn can reach it here only by way of the row on
    // top of it.
    GameObject* list = Make("List", canvas);
    auto* scroller = list->AddComponent<Scroller>();
    Probe* row = Button("Row", {0, 0, 0}, list);
    backend.input().Scroll({960, 540}, -1.5f);
    // This point is outside the row, which covers x from 860 to 1060 and y from 490 to 590, so the
    // turn of 2 must not show up in the list.
    backend.input().Scroll({100, 100}, 2);
    Step();
    EXPECT_EQ(scroller->turns, (std::vector<float>{-1.5f}));
    EXPECT_TRUE(row->events.empty());
}

TEST_F(Pointer, PressThenLeaveGivesExitAndNoClick) {
    Probe* b = Button("B", {0, 0, 0});
    backend.input().PointerDown({960, 540});
    backend.input().PointerMove({960, 900});
    backend.input().PointerUp({960, 900});
    Step();
    // The pressed target keeps getting the drag and the release after the pointer has left it. The
    // exit comes before the drag begins, the drag ends after the release, and no click follows
    // because the release was off the target.
    EXPECT_EQ(b->events, (std::vector<std::string>{"down", "exit", "begin", "drag", "up", "end"}));
}

TEST_F(Pointer, DragStartsAtTheGrabPointAndFollowsOneToOne) {
    Probe* b = Button("B", {0, 0, 0});
    backend.input().PointerDown({990, 540});
    backend.input().PointerMove({890, 540});
    Step();
    // The pointer moved 100 pixels but is still inside the button, which starts at x = 860, so
    // there is no exit. One move is enough for both the beginning of the drag and its first step.
    ASSERT_EQ(b->events, (std::vector<std::string>{"down", "begin", "drag"}));
    EXPECT_EQ(b->lastPosition, (Vec2{890, 540}));
}

TEST_F(Pointer, SecondaryButtonIsReported) {
    Probe* b = Button("B", {0, 0, 0});
    backend.input().Tap({960, 540}, PointerButton::Secondary);
    Step();
    EXPECT_EQ(b->events, (std::vector<std::string>{"down/2", "up/2", "click/2"}));
}

TEST_F(Pointer, AFadeLayerThatDoesNotBlockLetsTapsThrough) {
    Probe* b = Button("B", {0, 0, 0});
    GameObject* cover = Make("Cover", canvas);
    auto* fade = cover->AddComponent<FadeLayer>();
    // The cover was added after the button and fills the screen, so it is the topmost target at
    // the tapped point.
    cover->AddComponent<Image>()->size = {1920, 1080};
    backend.input().Tap({960, 540});
    Step();
    EXPECT_TRUE(b->events.empty()) << "a blocking cover swallows the tap";
    // Nothing else changes between the two taps, so this flag alone decides whether the button
    // beneath is reached.
    fade->blocksInput = false;
    backend.input().Tap({960, 540});
    Step();
    EXPECT_EQ(b->events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(Pointer, InputFieldTakesFocusTypingAndDeletingWholeCharacters) {
    GameObject* o = Make("Field", canvas);
    auto* field = o->AddComponent<InputField>();
    field->size = {300, 60};
    std::string ended;
    field->onEndEdit = [&](const std::string& t) { ended = t; };
    backend.input().Tap({960, 540});
    backend.input().TypeText("Tiến 1");
    backend.input().PressKey(kKeyBackspace);
    // The tap, the text and both deletions are handled in order within one frame: the field gains
    // focus, receives "Tiến 1", then loses the 1 and the space.
    backend.input().PressKey(kKeyBackspace);
    Step();
    EXPECT_TRUE(field->focused());
    EXPECT_EQ(field->text, "Tiến");
    // Left puts the caret before the n. Backspace then leaves "Tin", and the typed e goes in at
    // the caret, giving "Tien".
    backend.input().PressKey(kKeyLeft);
    backend.input().PressKey(kKeyBackspace);  // the two-byte "ế" goes whole
    backend.input().TypeText("e");
    Step();
    EXPECT_EQ(field->text, "Tien");
    backend.input().Tap({100, 100});  // a press elsewhere ends the edit
    Step();
    EXPECT_FALSE(field->focused());
    // The callback receives the text as it stood when the field lost focus, with the edits of both
    // frames in it.
    EXPECT_EQ(ended, "Tien");
}

}  // namespace
