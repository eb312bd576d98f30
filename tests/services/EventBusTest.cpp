// The event bus: registration order, removal, and changes to the list during a raise.

#include <gtest/gtest.h>

#include <stdexcept>

#include "services/events/EventGame.h"
#include "services/events/ManagerEvent.h"

using namespace Kolvar;

namespace {

struct Listener {
    std::string name;
    std::vector<std::string>* calls;
    std::function<void()> then;
    void OnEvent(const EventPayload&) {
        calls->push_back(name);
        if (then) then();
    }
    void Other(const EventPayload&) { calls->push_back(name + "-other"); }
    EventHandler Handler() { return EventHandler::Of(this, &Listener::OnEvent); }
};

// The bus keeps its registrations statically, so they outlast a test. Clearing before and after
// each one gives it an empty list and drops handlers that point at its local listeners.
class EventBus : public ::testing::Test {
  protected:
    EventBus() { ManagerEvent::ClearEvent(""); }
    ~EventBus() override { ManagerEvent::ClearEvent(""); }
    Listener Make(const std::string& name) { return Listener{name, &calls, {}}; }
    std::vector<std::string> calls;
};

TEST_F(EventBus, RaiseWithNoRegistrationDoesNothing) {
    EXPECT_NO_THROW(ManagerEvent::RaiseEvent(EventGame::EVENT_HIT, {}));
}

// Handlers compare by object and method together: removing a's OnEvent takes both copies, while
// a's Other stays, and b's OnEvent matches nothing.
TEST_F(EventBus, SameHandlerTwiceIsCalledTwiceAndRemovedTogether) {
    Listener a = Make("a");
    ManagerEvent::RegEvent("E", a.Handler());
    ManagerEvent::RegEvent("E", a.Handler());
    ManagerEvent::RegEvent("E", EventHandler::Of(&a, &Listener::Other));
    ManagerEvent::RaiseEvent("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "a-other"}));
    ManagerEvent::RemoveEvent("E", a.Handler());
    ASSERT_EQ(ManagerEvent::Registrations().size(), 1u) << "another method is another handler";
    Listener b = Make("b");
    ManagerEvent::RemoveEvent("E", b.Handler());  // never registered: nothing changes
    EXPECT_EQ(ManagerEvent::Registrations().size(), 1u);
}

TEST_F(EventBus, RemoveWithoutHandlerTakesEveryRegistrationOfTheName) {
    Listener a = Make("a"), b = Make("b"), c = Make("c");
    ManagerEvent::RegEvent("X", a.Handler());
    ManagerEvent::RegEvent("E", b.Handler());
    ManagerEvent::RegEvent("Y", c.Handler());
    ManagerEvent::RegEvent("E", c.Handler());
    ManagerEvent::RemoveEvent("E");
    const auto& regs = ManagerEvent::Registrations();
    ASSERT_EQ(regs.size(), 2u);
    EXPECT_EQ(regs[0].cmd, "X");
    EXPECT_EQ(regs[1].cmd, "Y");
}

TEST_F(EventBus, AHandlerAddedDuringARaiseIsCalledInIt) {
    Listener late = Make("late");
    Listener a = Make("a");
    a.then = [&] {
        // The name is pushed before then runs, so the size is 1 on a's first call only; a later
        // call of a would not register late again.
        if (calls.size() == 1) ManagerEvent::RegEvent("E", late.Handler());
    };
    ManagerEvent::RegEvent("E", a.Handler());
    ManagerEvent::RaiseEvent("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "late"}));
}

TEST_F(EventBus, AHandlerRemovingItselfMakesTheNextOneWaitForTheNextRaise) {
    Listener a = Make("a"), b = Make("b");
    // With a removed, b moves up into its place and the running raise goes past it; the second
    // raise finds b alone. The action is held by a rather than by the bus, so removing the
    // registration does not destroy the function being run.
    a.then = [&] { ManagerEvent::RemoveEvent("E", a.Handler()); };
    ManagerEvent::RegEvent("E", a.Handler());
    ManagerEvent::RegEvent("E", b.Handler());
    ManagerEvent::RaiseEvent("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    ManagerEvent::RaiseEvent("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventBus, ClearDuringARaiseEndsItAndClearIgnoresItsArgument) {
    Listener a = Make("a"), b = Make("b");
    a.then = [] { ManagerEvent::ClearEvent("nobody"); };
    ManagerEvent::RegEvent("E", a.Handler());
    ManagerEvent::RegEvent("E", b.Handler());
    ManagerEvent::RegEvent("F", b.Handler());
    ManagerEvent::RaiseEvent("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(ManagerEvent::Registrations().empty());
}

TEST_F(EventBus, AFailingHandlerStopsTheRaiseAndReachesTheRaiser) {
    Listener a = Make("a"), b = Make("b");
    a.then = [] { throw std::runtime_error("handler failed"); };
    ManagerEvent::RegEvent("E", a.Handler());
    ManagerEvent::RegEvent("E", b.Handler());
    EXPECT_THROW(ManagerEvent::RaiseEvent("E"), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    EXPECT_EQ(ManagerEvent::Registrations().size(), 2u);
    // An empty handler can be registered; the failure comes only when its event is raised.
    ManagerEvent::RegEvent("G", EventHandler{});
    EXPECT_THROW(ManagerEvent::RaiseEvent("G"), std::logic_error);
}

TEST_F(EventBus, PayloadIsReadAsItsOwnTypeOnly) {
    int damage = 25;
    EventPayload p(&damage);
    EXPECT_EQ(p.As<int>(), 25);
    // The stored type must match exactly: an int is not converted to float.
    EXPECT_THROW(p.As<float>(), std::bad_cast);
    EXPECT_THROW(EventPayload{}.As<int>(), std::bad_cast);
    EXPECT_TRUE(EventPayload{}.empty());
}

}  // namespace
