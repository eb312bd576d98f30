// A label's text in lines of at most so many characters: broken at word gaps, a word longer
// than a line cut, the text's own line breaks kept, characters counted as code points; the shown
// label follows the source's text, which is not drawn.

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/WrappedText.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

TEST(WrappedText, BreaksAtGapsCutsLongWordsAndCountsCodePoints) {
    struct Case {
        const char* text;
        size_t length;
        const char* lines;
    } cases[] = {
        {"one two three", 7, "one two\nthree"},
        {"one two three", 100, "one two three"},
        {"abcdefghij xy", 4, "abcd\nefgh\nij\nxy"},
        {"first\nsecond line", 6, "first\nsecond\nline"},
        {"Đừng để nó bị phá hủy", 9, "Đừng để\nnó bị phá\nhủy"},
        {"a  b", 10, "a b"},
        {"", 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrappedText::Wrap(c.text, c.length), c.lines) << c.text;
}

class WrappedLabel : public KolvarTest::EngineFixture {};

TEST_F(WrappedLabel, TheShownLabelFollowsTheSourceWhichIsNotDrawn) {
    GameObject* o = Make("Message");
    o->AddComponent<Canvas>();
    Text* source = Make("Source", o)->AddComponent<Text>();
    Text* shown = Make("Lines", o)->AddComponent<Text>();
    o->AddComponentWith<WrappedText>([&](WrappedText& w) {
        w.source = source;
        w.shown = shown;
        w.lineLength = 5;
    });
    EXPECT_FALSE(source->enabled());
    source->text = "hello world";
    Step();
    EXPECT_EQ(shown->text, "hello\nworld");
    source->text = "bye";
    Step();
    EXPECT_EQ(shown->text, "bye");
}

}  // namespace
