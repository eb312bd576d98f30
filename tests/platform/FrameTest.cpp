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
    // The frame lists are kept from frame to frame: moving, copying, reordering and destroying
    // must bring them up to date.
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
    // The copy's counters start at the original's 3.
    EXPECT_EQ(copy->GetChild(0)->GetComponent<Counter>()->updates, 5);
    EXPECT_EQ(copy->GetChild(0)->GetComponent<Late>()->lates, 5);
    // Nothing updating is left under the object the original moved out of.
    Destroy(copy);
    Step();
    auto* again = Make("Again", plain->GetChild(0))->AddComponent<Counter>();
    Step();
    EXPECT_EQ(again->updates, 1);
}

// Frame lists kept from frame to frame: in every phase exactly the components that were live
// (started, enabled, active) when the phase began and are still live at their turn run, in
// hierarchy order, however objects are switched on and off, reparented, reordered, copied and
// destroyed between and during the phases. A switcher, the first component of the scene, makes
// the changes from its own hooks and works out what must run after it.
TEST_F(Frame, FrameListsFollowEverySwitchInHierarchyOrder) {
    struct Probe : ComponentBase<Probe> {
        std::vector<const Component*>* ran = nullptr;
        void OnUpdate() override { ran->push_back(this); }
        void OnLateUpdate() override { ran->push_back(this); }
        void Idle(bool idle) { SetFrameIdle(idle); }
    };
    struct LateOnly : ComponentBase<LateOnly> {
        std::vector<const Component*>* ran = nullptr;
        void OnLateUpdate() override { ran->push_back(this); }
    };
    struct Switcher : ComponentBase<Switcher> {
        std::vector<const Component*> ran, expected;
        std::vector<GameObject*> objects;
        unsigned seed = 7;
        int mismatches = 0;
        size_t compared = 0;
        unsigned Next(unsigned n) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) % n;
        }
        // The components live now with the hook, in hierarchy order, after this one.
        void Expect(bool late) {
            std::vector<Component*> all;
            gameObject()->scene()->CollectActive(all);
            expected.clear();
            for (Component* c : all) {
                const bool probe = dynamic_cast<Probe*>(c) != nullptr && !c->frameIdle();
                if (probe || (late && dynamic_cast<LateOnly*>(c))) expected.push_back(c);
            }
        }
        void Phase(bool late) {
            if (ran != expected) ++mismatches;
            compared += expected.size();
            ran.clear();
            Expect(late);  // what the phase's list holds
            for (int k = 0, n = static_cast<int>(Next(4)); k < n; ++k)
                Change();
            // Switched on or woken in this phase: waits for the next one.
            std::erase_if(expected, [](const Component* c) {
                return !c->IsActiveAndEnabled() || c->frameIdle();
            });
        }
        void Change() {
            GameObject* o = objects[Next(static_cast<unsigned>(objects.size()))];
            switch (Next(10)) {
                case 0:  // the roots stay after the switcher
                    if (o->parent()) o->SetSiblingIndex(static_cast<int>(Next(4)));
                    break;
                case 1:
                    if (o->ComponentCount() > 0)
                        o->GetComponentAt(0)->SetEnabled(!o->GetComponentAt(0)->enabled());
                    break;
                case 2: {
                    GameObject* to = objects[Next(static_cast<unsigned>(objects.size()))];
                    if (!to->IsUnder(o)) o->SetParent(to);
                    break;
                }
                case 3:  // a pool growing mid-frame: a copy at the end of the object's parent
                    if (Objects(*o) <= 6) Instantiate(*o, o->parent());
                    break;
                case 4:
                    if (auto* p = o->GetComponent<Probe>()) p->Idle(!p->frameIdle());
                    break;
                default:
                    o->SetActive(!o->activeSelf());
            }
        }
        static int Objects(const GameObject& o) {
            int n = 1;
            for (int i = 0; i < o.ChildCount(); ++i)
                n += Objects(*o.GetChild(i));
            return n;
        }
        void OnUpdate() override { Phase(false); }
        void OnLateUpdate() override { Phase(true); }
    };
    auto* switcher = Make("Switcher")->AddComponent<Switcher>();
    for (int i = 0; i < 24; ++i) {
        GameObject* parent =
            i < 3 ? nullptr : switcher->objects[static_cast<size_t>(switcher->Next(i))];
        GameObject* o = Make("O" + std::to_string(i), parent);
        if (i % 3 != 2) o->AddComponent<Probe>()->ran = &switcher->ran;
        if (i % 4 == 1) o->AddComponent<LateOnly>()->ran = &switcher->ran;
        switcher->objects.push_back(o);
    }
    Step();
    for (int round = 0; round < 40; ++round) {
        Step(5);
        // Now and then the tree itself changes between frames.
        GameObject* copy = Instantiate(*switcher->objects[round % 6], nullptr);
        if (round % 2) Destroy(copy);
    }
    EXPECT_EQ(CountLogs(LogType::Exception), 0) << LastLog(LogType::Exception).message;
    EXPECT_EQ(switcher->mismatches, 0);
    EXPECT_GT(switcher->compared, 1000u) << "the switches left too little running to compare";
}

TEST_F(Frame, AListWithManyLeavingAndComingBackKeepsHierarchyOrder) {
    // A pool's members switch off and on by the dozen, and the whole pool at once: the lists let
    // them go and take them back in hierarchy order.
    struct Tag : ComponentBase<Tag> {
        std::vector<int>* ran = nullptr;
        int n = 0;
        void OnLateUpdate() override { ran->push_back(n); }
    };
    std::vector<int> ran;
    std::vector<GameObject*> objects;
    GameObject* pool = Make("Pool");
    for (int i = 0; i < 120; ++i) {
        objects.push_back(Make("M" + std::to_string(i), i % 2 ? pool : nullptr));
        auto* tag = objects.back()->AddComponent<Tag>();
        tag->ran = &ran;
        tag->n = i;
    }
    unsigned seed = 3;
    for (int round = 0; round < 30; ++round) {
        for (GameObject* o : objects) {
            seed = seed * 1103515245u + 12345u;
            if ((seed >> 16) % 100 < static_cast<unsigned>(round % 3 == 0 ? 70 : 20))
                o->SetActive(!o->activeSelf());
        }
        if (round == 10) pool->SetActive(false);
        if (round == 12) pool->SetActive(true);
        ran.clear();
        Step();
        std::vector<int> expected;  // the pool's members come first, then the other roots
        for (int first : {1, 0})
            for (int i = first; i < 120; i += 2)
                if (objects[static_cast<size_t>(i)]->ActiveInHierarchy()) expected.push_back(i);
        ASSERT_EQ(ran, expected) << "round " << round;
    }
}

TEST_F(Frame, AnIdleComponentMissesOnlyTheFrameHooksAndACopyOfItRuns) {
    struct Sleeper : ComponentBase<Sleeper> {
        int updates = 0, lates = 0, enables = 0, disables = 0;
        void OnUpdate() override {
            ++updates;
            SetFrameIdle(true);  // nothing to do until woken
        }
        void OnLateUpdate() override { ++lates; }
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
        void Wake() { SetFrameIdle(false); }
    };
    GameObject* o = Make("Sleeper");
    auto* s = o->AddComponent<Sleeper>();
    Step(3);
    EXPECT_EQ(s->updates, 1);
    EXPECT_EQ(s->lates, 0) << "gone idle in the update: the late update of that frame skips it";
    o->SetActive(false);
    o->SetActive(true);
    Step();
    EXPECT_EQ(s->disables, 1);
    EXPECT_EQ(s->enables, 2) << "switching still reaches an idle component";
    EXPECT_EQ(s->updates, 1) << "and it stays idle when it comes back";
    auto* copy = Instantiate(s, nullptr);
    copy->updates = 0;
    s->Wake();
    Step();
    EXPECT_EQ(s->updates, 2);
    EXPECT_EQ(s->lates, 0);
    EXPECT_EQ(copy->updates, 1) << "a copy starts out not idle";
}

TEST_F(Frame, TheListsKeepTheFrameDataEachComponentNamesAsItChanges) {
    struct Reader : ComponentBase<Reader> {
        void OnLateUpdate() override {}
        void Name(const void* data) { SetFrameData(data); }
    };
    const int first = 0, second = 0, third = 0;
    std::vector<Reader*> readers;
    for (const char* name : {"A", "B", "C"})
        readers.push_back(Make(name)->AddComponent<Reader>());
    readers[1]->Name(&first);
    Step();
    auto listed = [&](const Reader* r) {
        const auto& order = scene().FrameList(Component::kLateUpdateHook);
        const auto& data = scene().FrameListData(Component::kLateUpdateHook);
        EXPECT_EQ(order.size(), data.size());
        for (size_t i = 0; i < order.size() && i < data.size(); ++i)
            if (order[i] == r) return data[i];
        return static_cast<const void*>(&readers);  // not listed
    };
    EXPECT_EQ(listed(readers[1]), &first);
    EXPECT_EQ(listed(readers[0]), nullptr);
    readers[1]->Name(&second);  // while listed
    EXPECT_EQ(listed(readers[1]), &second);
    readers[2]->gameObject()->SetActive(false);
    EXPECT_EQ(listed(readers[2]), &readers) << "taken out";
    readers[2]->Name(&third);  // while out of the list
    readers[2]->gameObject()->SetActive(true);
    readers[0]->gameObject()->SetActive(false);
    EXPECT_EQ(listed(readers[2]), &third);
    EXPECT_EQ(listed(readers[1]), &second);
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
