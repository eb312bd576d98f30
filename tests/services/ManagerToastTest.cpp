// The toast queue: 34 frames of fading each way around each message's stay, duplicates of the
// last message dropped, one message at a time in order.

#include <gtest/gtest.h>

#include "platform/ui/FadeLayer.h"
#include "platform/ui/Text.h"
#include "services/popups/ManagerToast.h"
#include "support/EngineFixture.h"

using namespace Kolvar;

namespace {

class ManagerToastTest : public KolvarTest::EngineFixture {
  protected:
    ManagerToastTest() {
        backend.SetDt(0.5f);  // a one-second stay is two frames
        Platform::GameObject* root = Make("Toast");
        panel = root->AddComponent<Platform::FadeLayer>();
        text = Make("Text", root)->AddComponent<Platform::Text>();
        manager = root->AddComponentWith<ManagerToast>([&](ManagerToast& m) {
            m.canvas = panel;
            m.txtContent = text;
        });
    }
    std::vector<std::string> Queue() const {
        std::vector<std::string> q;
        for (const auto& t : manager->listToast)
            q.push_back(t.mess);
        return q;
    }

    // Frames from Show to the end of a message with a one-second stay: 34 in, 2 at full
    // opacity, 34 out.
    static constexpr int kIn = 34, kStay = 2, kOut = 34;
    Platform::FadeLayer* panel = nullptr;
    Platform::Text* text = nullptr;
    ManagerToast* manager = nullptr;
};

TEST_F(ManagerToastTest, MessageFadesIn34FramesStaysAndFadesOut34Frames) {
    panel->alpha = 1;
    ManagerToast::Show("Saved", 1);
    EXPECT_EQ(text->text, "Saved");
    EXPECT_EQ(panel->alpha, 0);
    Step(1);
    EXPECT_EQ(panel->alpha, 0.03f);
    Step(kIn - 2);
    EXPECT_NEAR(panel->alpha, 0.99f, 1e-5);
    Step(1);
    EXPECT_EQ(panel->alpha, 1);
    Step(kStay);  // the stay is over; this frame shows full opacity once more
    EXPECT_EQ(panel->alpha, 1);
    Step(1);
    EXPECT_NEAR(panel->alpha, 0.97f, 1e-5);
    Step(kOut - 2);
    EXPECT_GT(panel->alpha, 0);
    EXPECT_EQ(Queue().size(), 1u);
    Step(1);
    EXPECT_EQ(panel->alpha, 0);
    EXPECT_TRUE(Queue().empty());
}

TEST_F(ManagerToastTest, OnlyARepeatOfTheLastMessageIsDropped) {
    ManagerToast::Show("A", 1);
    ManagerToast::Show("A", 5);
    EXPECT_EQ(Queue(), std::vector<std::string>{"A"});
    ManagerToast::Show("B", 1);
    ManagerToast::Show("A", 1);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"A", "B", "A"}));
    std::vector<std::string> shown;
    for (int frame = 0; frame < 3 * (kIn + kStay + kOut); ++frame) {
        if (shown.empty() || shown.back() != text->text) shown.push_back(text->text);
        Step();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_TRUE(Queue().empty());
}

TEST_F(ManagerToastTest, QueuedMessageWaitsForTheFirstToFadeOut) {
    ManagerToast::Show("first", 1);
    Step(10);
    ManagerToast::Show("second", 1);
    EXPECT_EQ(text->text, "first");
    EXPECT_GT(panel->alpha, 0) << "the running show is not disturbed";
    Step(kIn + kStay + kOut - 11);
    EXPECT_EQ(text->text, "first");
    Step(1);  // the first fades out and the second starts in the same frame
    EXPECT_EQ(text->text, "second");
    EXPECT_EQ(panel->alpha, 0);
    Step(1);
    EXPECT_EQ(panel->alpha, 0.03f);
}

TEST_F(ManagerToastTest, EmptyQueueEndsTheShowAndTheNextMessageStartsANewOne) {
    ManagerToast::Show("one", 0);  // a zero stay lasts one frame
    Step(kIn + 1 + kOut);
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(panel->alpha, 0);
    Step(5);
    ManagerToast::Show("two", -3);
    EXPECT_EQ(text->text, "two");
    Step(kIn + 1 + kOut - 1);
    EXPECT_GT(panel->alpha, 0);
    Step(1);
    EXPECT_TRUE(Queue().empty());
}

TEST_F(ManagerToastTest, WithoutAManagerShowFails) {
    Platform::Destroy(manager->gameObject());
    Step();
    EXPECT_THROW(ManagerToast::Show("x", 1), std::runtime_error);
}

}  // namespace
