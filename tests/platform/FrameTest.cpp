// The frame: hook order, failures in hooks, scenes, sequences and the clock.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Sequence.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

class Frame : public KolvarTest::EngineFixture {};

struct Counter : ComponentBase<Counter> {
    int updates = 0;
    bool fail = false;
    void OnUpdate() override {
        ++updates;
        if (fail) throw std::runtime_error("boom in update");
    }
};

TEST_F(Frame, AFailingUpdateIsLoggedAsAnExceptionAndTheNextComponentStillUpdates) {
    auto* bad = Make("Bad")->AddComponent<Counter>();
    bad->fail = true;
    auto* good = Make("Good")->AddComponent<Counter>();
    Step(2);
    EXPECT_EQ(good->updates, 2);
    EXPECT_EQ(bad->updates, 2) << "a failure ends the hook, not the component";
    ASSERT_EQ(CountLogs(LogType::Exception), 2);
    EXPECT_EQ(logs[0].message, "boom in update");
    EXPECT_NE(logs[0].detail.find("OnUpdate of Counter on Bad"), std::string::npos);
}

TEST_F(Frame, UpdatesRunInHierarchyOrder) {
    std::vector<std::string> order;
    struct Tag : ComponentBase<Tag> {
        std::vector<std::string>* out = nullptr;
        void OnUpdate() override { out->push_back(gameObject()->name); }
    };
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    Make("A1", a);
    for (GameObject* o : {a, a->GetChild(0), b})
        o->AddComponent<Tag>()->out = &order;
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"A", "A1", "B"}));
}

TEST_F(Frame, ComponentsDeepUnderPlainObjectsUpdateAfterMovesCopiesAndDestruction) {
    // The walks skip subtrees without updating components: moving, copying, reordering and
    // destroying must keep the count of what is below each object true.
    struct Late : ComponentBase<Late> {
        int lates = 0;
        void OnLateUpdate() override { ++lates; }
    };
    GameObject* plain = Make("Plain");
    GameObject* deep = Make("Deep", Make("Mid", plain));
    auto* counter = deep->AddComponent<Counter>();
    auto* late = deep->AddComponent<Late>();
    GameObject* other = Make("Other");
    Step();
    deep->SetParent(other);
    Step();
    other->SetSiblingIndex(0);
    Step();
    EXPECT_EQ(counter->updates, 3);
    EXPECT_EQ(late->lates, 3);
    GameObject* copy = Instantiate(*other, plain);
    Destroy(other);
    Step(2);  // the copy starts in the first of these frames
    // The copy's counts start at the original's 3.
    EXPECT_EQ(copy->GetChild(0)->GetComponent<Counter>()->updates, 5);
    EXPECT_EQ(copy->GetChild(0)->GetComponent<Late>()->lates, 5);
    // Nothing updating is left under the object the original moved out of.
    Destroy(copy);
    Step();
    auto* again = Make("Again", plain->GetChild(0))->AddComponent<Counter>();
    Step();
    EXPECT_EQ(again->updates, 1);
}

TEST_F(Frame, TheClockCountsFramesAndSeconds) {
    backend.SetDt(0.25f);
    Step(4);
    EXPECT_EQ(Time::FrameCount(), 4);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(Time::Clock(), 1.0);
}

TEST_F(Frame, SceneSwitchHappensAtTheEndOfTheFrame) {
    int built = 0;
    engine.RegisterScene("Next", [&](Scene& s) {
        ++built;
        s.CreateObject("NewRoot");
    });
    struct Switcher : ComponentBase<Switcher> {
        void OnUpdate() override { Engine::Current()->LoadScene("Next"); }
    };
    Make("Old")->AddComponent<Switcher>();
    auto* counter = Make("Counter")->AddComponent<Counter>();
    Step();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(scene().name(), "Next");
    ASSERT_EQ(scene().RootCount(), 1);
    EXPECT_EQ(scene().GetRoot(0)->name, "NewRoot");
    (void)counter;  // updated in the old scene's last frame, then destroyed with it
    EXPECT_THROW(engine.LoadScene("Missing"), std::invalid_argument);
}

struct Fader : ComponentBase<Fader> {
    std::vector<int64_t> frames;
    std::vector<double> times;
    Sequence Run() {
        frames.push_back(Time::FrameCount());
        co_await NextFrame{};
        frames.push_back(Time::FrameCount());
        co_await WaitSeconds{0.5f};
        times.push_back(Time::Clock());
        co_await WaitSeconds{0};
        frames.push_back(Time::FrameCount());
    }
    Sequence Fail() {
        co_await NextFrame{};
        throw std::runtime_error("sequence broke");
    }
};

TEST_F(Frame, SequencesWaitFramesAndSecondsAndStopWithTheirOwner) {
    backend.SetDt(0.125f);
    GameObject* o = Make("Fader");
    auto* f = o->AddComponent<Fader>();
    f->StartSequence(f->Run());
    EXPECT_EQ(f->frames, (std::vector<int64_t>{0})) << "runs at once up to its first wait";
    Step();
    EXPECT_EQ(f->frames, (std::vector<int64_t>{0, 1}));
    Step(3);
    EXPECT_TRUE(f->times.empty());
    Step();
    ASSERT_EQ(f->times.size(), 1u);
    EXPECT_DOUBLE_EQ(f->times[0], 0.625);
    Step();
    EXPECT_EQ(f->frames.back(), 6) << "a zero wait lasts until the next frame";

    f->StartSequence(f->Fail());
    Step();
    EXPECT_EQ(CountLogs(LogType::Exception), 1);
    EXPECT_EQ(logs.back().message, "sequence broke");

    f->StartSequence(f->Run());
    Destroy(o);
    Step(3);  // the destroyed owner's sequence never resumes
    EXPECT_EQ(CountLogs(LogType::Exception), 1);
}

}  // namespace
