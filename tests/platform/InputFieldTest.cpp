// Editing in text fields as a user does it, through pushed pointer and key input: the caret
// under the pointer, selections with Shift, a double click and Ctrl+A, the clipboard, Tab
// between fields, the blinking caret, and the keys a field leaves to the screen's shortcuts.

#include <gtest/gtest.h>

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/InputField.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// Takes every key no field took.
struct Shortcuts : ComponentBase<Shortcuts> {
    // Codes are kept with their modifier bits, so Ctrl+S is recorded as 's' | kModCtrl and stays
    // distinct from a plain s.
    std::vector<int> keys;
    bool OnShortcut(int key) override {
        keys.push_back(key);
        return true;
    }
};

// The three fields are stacked 100 units apart and are 60 high, so their areas do not overlap and
// a tap hits one of them at most. Their order of creation is also the order that Tab follows.
class InputFieldEditing : public KolvarTest::EngineFixture {
  protected:
    InputFieldEditing() {
        canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
        shortcuts = Make("Shortcuts")->AddComponent<Shortcuts>();
        first = AddField("First", {0, 100, 0}, "12345");
        second = AddField("Second", {0, 0, 0}, "abc");
        third = AddField("Third", {0, -100, 0}, "xyz");
        Step();  // shortcuts go to started components
    }
    InputField* AddField(const std::string& name, Vec3 at, const std::string& text) {
        GameObject* o = Make(name, canvas);
        o->SetLocalPosition(at);
        auto* f = o->AddComponent<InputField>();
        f->size = {400, 60};
        f->fontSize = 20;  // headless widths: 11 pixels a character
        f->SetText(text);
        return f;
    }
    // The screen point over the gap before character i of a field's text.
    Vec2 Before(const InputField* f, size_t i) const {
        // The text is centred in the field, so it starts half its width left of the screen's
        // middle, 960. For "12345" that is 960 - 55 / 2 = 932.5, and the gap before character 2
        // gives x = 932.5 + 22 + 1 = 955.5. The extra pixel puts the point just right of the gap.
        // The float factor keeps the half pixel that integer division would drop.
        const float left = 960 - 11.0f * f->text.size() / 2;
        return {left + 11.0f * i + 1, 540 + f->gameObject()->Position().y};
    }
    // The keys are queued first and then handled in one frame, in the order given, so a later key
    // sees the caret and selection left by the earlier ones.
    void Keys(std::initializer_list<int> keys) {
        for (int k : keys)
            backend.input().PressKey(k);
        Step();
    }

    GameObject* canvas;
    Shortcuts* shortcuts;
    InputField *first, *second, *third;
};

TEST_F(InputFieldEditing, AClickPutsTheCaretUnderThePointer) {
    backend.input().Tap(Before(first, 2));
    Step();
    ASSERT_TRUE(first->focused());
    EXPECT_EQ(first->caret(), 2u);
    backend.input().TypeText("9");
    Step();
    EXPECT_EQ(first->text, "129345");
    // Past either end of the text: the nearest end.
    backend.input().Tap({960 + 190, 640});
    Step(30);  // no double click
    // The text is now "129345" and ends at 960 + 33 = 993. The tap at 1150 is right of that but
    // still inside the field, whose right edge is at 1160, so the caret goes to 6.
    EXPECT_EQ(first->caret(), first->text.size());
}

TEST_F(InputFieldEditing, TypedTextReplacesTheSelection) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        const char* expected;
    } cases[] = {
        {"Ctrl+A", {'a' | kModCtrl}, "7"},
        {"Shift+Left twice from the end",
         {kKeyEnd, kKeyLeft | kModShift, kKeyLeft | kModShift},
         "1237"},
        {"Shift+Home", {kKeyEnd, kKeyLeft, kKeyHome | kModShift}, "75"},
        {"a selection undone by Left", {'a' | kModCtrl, kKeyLeft}, "712345"},
    };
    // Shift+Left twice from the end moves the caret from 5 to 3 and selects "45", so typing 7
    // gives "1237". End, Left, Shift+Home selects "1234" and leaves the 5. A plain Left after
    // Ctrl+A drops the selection and puts the caret at 0, so the 7 is inserted in front and
    // nothing is replaced.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        first->SetText("12345");
        first->Focus();
        for (int k : c.keys)
            backend.input().PressKey(k);
        backend.input().TypeText("7");
        Step();
        EXPECT_EQ(first->text, c.expected);
        // Leaving the field makes the next case begin with a newly focused field.
        first->Blur();
    }
}

// Bytes a text cannot show, typed or pasted, never reach the field: its text stays and the
// well-formed characters around them go in.
TEST_F(InputFieldEditing, ControlCharactersAndMalformedUtf8AreLeftOut) {
    const struct {
        const char* name;
        std::string typed;
        const char* expected;
    } cases[] = {
        {"a NUL", std::string("4\0", 2) + "2", "1234542"},
        {"a lone continuation byte", "\x80", "12345"},
        {"a cut-off character", "\xE1\xBB", "12345"},
        {"an overlong slash", "\xC0\xAF", "12345"},
        {"a surrogate", "\xED\xA0\x80", "12345"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "12345"},
        {"line breaks and a tab", "a\r\nb\tc", "12345abc"},
        {"Vietnamese between bad bytes", "\xFFl\xC6\xB0u\xFE", "12345lưu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        first->SetText("12345");
        first->Focus();
        backend.input().PressKey(kKeyEnd);
        backend.input().TypeText(c.typed);
        Step();
        EXPECT_EQ(first->text, c.expected);
        first->Blur();
    }
}

TEST_F(InputFieldEditing, ADoubleClickSelectsTheWholeTextAndBackspaceRemovesIt) {
    backend.input().Tap(Before(first, 1));
    Step();
    // The same point is tapped again one frame later, soon enough to count as a double click.
    backend.input().Tap(Before(first, 1));
    Step();
    EXPECT_EQ(first->SelectedText(), "12345");
    Keys({kKeyBackspace});
    EXPECT_EQ(first->text, "");
}

TEST_F(InputFieldEditing, CopyCutAndPasteGoThroughTheEnginesClipboard) {
    first->Focus();
    Keys({kKeyHome, kKeyRight | kModShift, kKeyRight | kModShift, 'c' | kModCtrl});
    EXPECT_EQ(engine.clipboard().GetText(), "12");
    // Copying left "12" selected, so the cut has something to remove without selecting again.
    Keys({'x' | kModCtrl});
    EXPECT_EQ(first->text, "345");
    Keys({kKeyEnd, 'v' | kModCtrl});
    EXPECT_EQ(first->text, "34512");
    engine.clipboard().SetText("line\none");  // a line break cannot go into one line
    // The paste replaces the selected text, and the line break is dropped rather than turned into
    // a space.
    Keys({'a' | kModCtrl, 'v' | kModCtrl});
    EXPECT_EQ(first->text, "lineone");
    first->characterLimit = 4;
    // The seven selected characters make room before the limit is applied, so four characters of
    // the paste fit. Counted against the old text, nothing would.
    Keys({'a' | kModCtrl, 'v' | kModCtrl});
    EXPECT_EQ(first->text, "line") << "the limit holds for a paste";
    EXPECT_TRUE(shortcuts->keys.empty()) << "the field took every key";
}

TEST_F(InputFieldEditing, TabAndShiftTabMoveTheFocusAlongTheShownFieldsWithTheTextSelected) {
    std::string ended;
    first->onEndEdit = [&](const std::string& t) { ended = t; };
    first->Focus();
    Keys({kKeyTab});
    EXPECT_TRUE(second->focused());
    EXPECT_EQ(ended, "12345") << "leaving a field ends its edit";
    EXPECT_EQ(second->SelectedText(), "abc");
    third->gameObject()->SetActive(false);
    // The order is First, Second, Third. With Third hidden, Tab from Second wraps to First, and
    // Shift+Tab from First wraps backwards past Third to Second.
    Keys({kKeyTab});
    EXPECT_TRUE(first->focused()) << "a hidden field is passed over and the order wraps";
    Keys({kKeyTab | kModShift});
    EXPECT_TRUE(second->focused());
}

TEST_F(InputFieldEditing, KeysAFieldHasNoUseForAreShortcutsAndWithoutFocusAllKeysAre) {
    first->Focus();
    Keys({'s' | kModCtrl, kKeyEscape, kKeyF5, kKeyBackspace});
    EXPECT_EQ(shortcuts->keys, (std::vector<int>{'s' | kModCtrl, kKeyEscape, kKeyF5}));
    first->Blur();
    shortcuts->keys.clear();
    Keys({kKeyBackspace, 'c' | kModCtrl});
    EXPECT_EQ(shortcuts->keys, (std::vector<int>{kKeyBackspace, 'c' | kModCtrl}));
    // Focus() left the caret at the end with nothing selected, so the first Backspace removed just
    // the 5. The second one came after Blur() and went to the shortcuts without touching the text.
    EXPECT_EQ(first->text, "1234");
}

TEST_F(InputFieldEditing, TheFocusedFieldDrawsABlinkingCaretAtTheCaret) {
    // The caret is recognised by its shape, a quad at most 3 wide. Anything else that narrow in
    // this scene would be counted as a caret too.
    auto caretBars = [&] {
        const DrawList& list = engine.BuildDrawList();
        std::vector<DrawItem> bars;
        for (const DrawItem& item : list.items)
            if (item.kind == DrawItem::Kind::Quad && item.w > 0 && item.w <= 3)
                bars.push_back(item);
        return bars;
    };
    EXPECT_TRUE(caretBars().empty()) << "no caret without focus";
    backend.input().Tap(Before(first, 2));
    Step();
    std::vector<DrawItem> bars = caretBars();
    ASSERT_EQ(bars.size(), 1u);
    // Before() points one pixel right of the gap, so that pixel is taken off again before
    // comparing it with the middle of the bar.
    EXPECT_NEAR(bars[0].x + bars[0].w / 2, Before(first, 2).x - 1, 1.5f);
    int shown = 0;
    for (int i = 0; i < 60; ++i) {  // one second at 60 frames a second: half of it shown
        Step();
        shown += first->CaretShown() ? 1 : 0;
    }
    // The count may be off by a frame or two, depending on where in a blink the sampling begins
    // and ends.
    EXPECT_NEAR(shown, 30, 2);
    backend.input().TypeText("0");  // typing shows the caret at once
    Step();
    EXPECT_TRUE(first->CaretShown());
}

}  // namespace
