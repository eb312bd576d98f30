// The game's notification channel and its clearing on resume and quit, on the desktop service
// that keeps scheduled notifications in process.

#include <gtest/gtest.h>

#include "platform/notify/DesktopNotificationService.h"
#include "services/lifecycle/ManagerNotification.h"
#include "support/EngineFixture.h"

using namespace Kolvar;
using Platform::DesktopNotificationService;

namespace {

// Runs ManagerNotification against an in-process service whose channels and schedule can be read
// back. The manager registers its channel in its first frame, so a test has to step once before it
// schedules anything. Scheduling goes through the manager to the service, while application events
// sent to the engine make the manager clear the list.
class ManagerNotificationTest : public KolvarTest::EngineFixture {
  protected:
    ManagerNotificationTest() {
        // Installed before the manager exists, so the manager works with this instance; the
        // destructor withdraws it because the service is a member of the fixture.
        Platform::NotificationService::Use(&service);
        manager = Make("Notifications")->AddComponent<ManagerNotification>();
    }
    ~ManagerNotificationTest() override { Platform::NotificationService::Use(nullptr); }

    void Schedule(int n) {
        // An hour ahead, so that nothing falls due while a test runs.
        const auto when = std::chrono::system_clock::now() + std::chrono::hours(1);
        for (int i = 0; i < n; ++i)
            manager->AddNotification("Reward", "Come back", when);
    }

    DesktopNotificationService service;
    ManagerNotification* manager = nullptr;
};

TEST_F(ManagerNotificationTest, ChannelIsRegisteredWithTheGamesSettingsBeforeTheFirstFrame) {
    // Creating the manager alone registers nothing; the step below does.
    EXPECT_TRUE(service.channels().empty());
    Step();
    ASSERT_EQ(service.channels().size(), 1u);
    const Platform::NotificationChannel& c = service.channels()[0];
    EXPECT_EQ(c.id, "Kolvar");
    EXPECT_EQ(c.name, "Kolvar");
    EXPECT_EQ(c.description, "Get Daily and Time Rewards");
    // Compared as numbers, so reordering the enumeration fails the test even if the names stay the
    // same.
    EXPECT_EQ(static_cast<int>(c.importance), 4);
    EXPECT_FALSE(c.canBypassDnd);
    EXPECT_FALSE(c.canShowBadge);
    EXPECT_FALSE(c.enableLights);
    EXPECT_FALSE(c.enableVibration);
    EXPECT_TRUE(c.vibrationPattern.empty());
    EXPECT_EQ(static_cast<int>(c.lockScreenVisibility), 0);

    // A second screen's manager registers the same channel again, without a duplicate.
    Make("Again")->AddComponent<ManagerNotification>();
    Step();
    EXPECT_EQ(service.channels().size(), 1u);
}

TEST_F(ManagerNotificationTest, AddNotificationSchedulesOnTheChannelAndLogsIt) {
    Step();
    const auto when = std::chrono::system_clock::now() + std::chrono::minutes(30);
    manager->AddNotification("Daily reward", "Your chest is ready", when);
    ASSERT_EQ(service.scheduled().size(), 1u);
    const auto& s = service.scheduled()[0];
    EXPECT_EQ(s.channelId, "Kolvar");
    EXPECT_EQ(s.notification.title, "Daily reward");
    EXPECT_EQ(s.notification.text, "Your chest is ready");
    // The time is passed on unchanged, so exact equality holds.
    EXPECT_EQ(s.notification.fireTime, when);
    EXPECT_EQ(s.notification.smallIcon, "") << "the default small icon";
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs.back().message.find("scheduled on \"Kolvar\""), std::string::npos);
    EXPECT_EQ(logs.back().type, Platform::LogType::Info);
}

TEST_F(ManagerNotificationTest, ResumeAndQuitCancelAllButPauseLeavesThem) {
    Step();
    Schedule(2);
    engine.SendApplicationPause(true);
    // Pausing must keep the schedule, since notifications are meant to arrive while the game is in
    // the background.
    EXPECT_EQ(service.scheduled().size(), 2u);
    engine.SendApplicationPause(false);
    EXPECT_TRUE(service.scheduled().empty());
    // The resume has emptied the list, so a new entry is needed for the quit check to prove
    // anything.
    Schedule(1);
    engine.SendApplicationQuit();
    EXPECT_TRUE(service.scheduled().empty());
}

TEST_F(ManagerNotificationTest, SendingOnAChannelNeverRegisteredFails) {
    EXPECT_THROW(service.SendNotification({}, "Other"), std::invalid_argument);
    // No frame has run yet, so the manager's own channel is missing too, and the service's
    // exception passes through AddNotification.
    EXPECT_THROW(Schedule(1), std::invalid_argument) << "before the first frame";
}

}  // namespace
