// The status text: refreshed every frame without an event name, or only when its event is
// raised; a view that goes away leaves no registration behind.

#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "services/events/ManagerEvent.h"
#include "support/EngineFixture.h"
#include "ui/StatusView.h"

using namespace Kolvar;

namespace {

class Status : public KolvarTest::EngineFixture {
  protected:
    Status() {
        ManagerEvent::ClearEvent();
        Platform::GameObject* o = Make("Status");
        label = o->AddComponent<Platform::Text>();
        view = o->AddComponent<StatusView>();
    }
    ~Status() override { ManagerEvent::ClearEvent(); }
    StatusView::GetValue Counter() {
        return [this] { return std::to_string(++calls); };
    }

    Platform::Text* label;
    StatusView* view;
    int calls = 0;
};

TEST_F(Status, WithoutAnEventNameItRefreshesEveryFrame) {
    view->Init(Counter());
    EXPECT_EQ(label->text, "1");  // at once
    EXPECT_TRUE(view->updateEveryFrame);
    Step(3);
    EXPECT_EQ(label->text, "4");
}

TEST_F(Status, WithAnEventNameItRefreshesOnlyOnThatEvent) {
    view->Init(Counter(), "MONEY_CHANGED");
    EXPECT_EQ(label->text, "1");
    EXPECT_FALSE(view->updateEveryFrame);
    Step(3);
    EXPECT_EQ(label->text, "1");
    int payload = 5;
    ManagerEvent::RaiseEvent("MONEY_CHANGED", &payload);
    EXPECT_EQ(label->text, "2");
    ManagerEvent::RaiseEvent("MONEY_CHANGED");  // the payload does not matter
    EXPECT_EQ(label->text, "3");
    ManagerEvent::RaiseEvent("OTHER");
    EXPECT_EQ(label->text, "3");

    view->UpdateStatus([] { return std::string("once"); });
    EXPECT_EQ(label->text, "once");
    ManagerEvent::RaiseEvent("MONEY_CHANGED");
    EXPECT_EQ(label->text, "4");  // the bound getter is unchanged
}

TEST_F(Status, AViewThatGoesAwayLeavesNoRegistration) {
    view->Init(Counter(), "MONEY_CHANGED");
    ASSERT_EQ(ManagerEvent::Registrations().size(), 1u);
    Platform::Destroy(view->gameObject());
    Step();
    EXPECT_TRUE(ManagerEvent::Registrations().empty());
    ManagerEvent::RaiseEvent("MONEY_CHANGED");  // nothing left to call
}

TEST_F(Status, InitWithoutALabelIsAClearError) {
    auto* bare = Make("Bare")->AddComponent<StatusView>();
    EXPECT_THROW(bare->Init(Counter()), std::logic_error);
}

}  // namespace
