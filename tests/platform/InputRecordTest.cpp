// A run's input recorded and read back: every frame's delta and raw input come back in order,
// and a damaged recording is refused with its line.

#include <gtest/gtest.h>

#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/InputRecord.h"

namespace {

using Platform::RawInput;

TEST(InputRecord, ARunReadsBackFrameByFrame) {
    Platform::Engine engine;
    engine.RegisterScene("Empty", [](Platform::Scene& s) { s.CreateObject("Root"); });
    engine.LoadSceneNow("Empty");
    std::ostringstream file;
    Platform::InputRecorder recorder(file);
    engine.SetRecorder(&recorder);
    // Nothing was pushed before this step, so the first recorded frame has a delta and an empty
    // input list.
    engine.Step(1.0f / 60);
    engine.input().PointerDown({100.5f, 200}, Platform::PointerButton::Primary, 2);
    engine.input().PointerMove({110, 210.25f}, 2);
    engine.input().PressKey(Platform::kKeyEscape);
    // The three events pushed since the last step belong to this frame, the second one recorded.
    engine.Step(0.25f);
    EXPECT_TRUE(engine.KeyPressed(Platform::kKeyEscape));
    engine.input().PointerUp({110, 210.25f}, Platform::PointerButton::Secondary, 2);
    // The text holds a character outside ASCII, a space and a line break, which a recording made
    // of lines has to bring back unchanged.
    engine.input().TypeText("đ x\n");
    engine.input().Scroll({300, 400.5f}, -2.5f);
    engine.Step(1);
    // A press counts for the frame that took it in, so it is gone one step later.
    EXPECT_FALSE(engine.KeyPressed(Platform::kKeyEscape));
    // The recorder is declared after the engine and so is destroyed before it. Detaching it here
    // keeps the engine from holding a pointer to a dead recorder.
    engine.SetRecorder(nullptr);

    const Platform::InputRecording back = Platform::InputRecording::Parse(file.str());
    ASSERT_EQ(back.frames().size(), 3u);
    EXPECT_FLOAT_EQ(back.frames()[0].dt, 1.0f / 60);
    EXPECT_TRUE(back.frames()[0].input.empty());
    EXPECT_FLOAT_EQ(back.frames()[1].dt, 0.25f);
    const auto& second = back.frames()[1].input;
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].kind, RawInput::Kind::PointerDown);
    EXPECT_EQ(second[0].pointerId, 2);
    // Positions are compared exactly, which works because 100.5, 210.25, 400.5 and -2.5 have exact
    // float values. The delta of 1/60 has none and gets a tolerant comparison above.
    EXPECT_EQ(second[0].position.x, 100.5f);
    EXPECT_EQ(second[1].kind, RawInput::Kind::PointerMove);
    EXPECT_EQ(second[1].position.y, 210.25f);
    EXPECT_EQ(second[2].key, Platform::kKeyEscape);
    const auto& third = back.frames()[2].input;
    ASSERT_EQ(third.size(), 3u);
    EXPECT_EQ(third[0].button, Platform::PointerButton::Secondary);
    EXPECT_EQ(third[1].text, "đ x\n");
    EXPECT_EQ(third[2].kind, RawInput::Kind::Scroll);
    EXPECT_EQ(third[2].position.y, 400.5f);
    EXPECT_EQ(third[2].scroll, -2.5f);
}

TEST(InputRecord, ADamagedRecordingNamesItsLine) {
    struct Case {
        const char* text;
        const char* line;
    } cases[] = {
        {"not a recording\n", "line 1"},
        {"kolvar-input 1\nf 2 0.1\n", "line 2"},               // frames start at 1
        {"kolvar-input 1\nf 1 0.1\nd 2 0 0 1 1\n", "line 3"},  // input outside its frame
        {"kolvar-input 1\nf 1 -1\n", "line 2"},
        {"kolvar-input 1\nf 1 0.1\nd 1 0 7 1 1\n", "line 3"},  // no such button
        {"kolvar-input 1\nf 1 0.1\nt 1 abc\n", "line 3"},
        {"kolvar-input 1\nf 1 0.1\nz 1\n", "line 3"},
        {"kolvar-input 1\nf 1 0.1\nm 1 0\n", "line 3"},
        {"kolvar-input 1\nf 1 0.1\ns 1 5 5 nan\n", "line 3"},  // a wheel turn of no size
    };
    for (const Case& c : cases) {
        try {
            Platform::InputRecording::Parse(c.text);
            // This records a failure without leaving the test, so the remaining cases are still
            // tried.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.line), std::string::npos) << e.what();
        }
    }
}

}  // namespace
