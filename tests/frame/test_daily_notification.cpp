/*
 * Checks when and how the daily notification is scheduled, by asking the manager for a time of day
 * and reading back what NotificationCenter recorded. The wall clock is set by hand, so delays can
 * be compared exactly. Notification records, prefs and the clock are global state, which the
 * fixture resets before and after a test. The last two cases go through a controller component,
 * which schedules its own message when it starts.
 */
#include <gtest/gtest.h>

#include "engine/DateTime.h"
#include "engine/Prefs.h"
#include "engine/WallClock.h"
#include "frame/MobileNotifications.h"
#include "platform/notifications/NotificationCenter.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using platform::NotificationCenter;

class DailyNotificationTest : public EngineTest {
protected:
    // The manager is created last, once the records and prefs are empty and the manual clock reads
    // 10:00:00, so it meets nothing left by an earlier test.
    void SetUp() override {
        EngineTest::SetUp();
        NotificationCenter::ResetForTests();
        engine::Prefs::DeleteAll();
        engine::WallClock::ResetForTests();
        engine::WallClock::SetMode(engine::WallClockMode::Manual);
        SetNow(10, 0, 0);
        engine::BuildScope scope;
        manager = engine::GameObject::Create("Notifications")->AddComponent<MobileNotificationsManager>();
    }
    void TearDown() override {
        NotificationCenter::ResetForTests();
        engine::Prefs::DeleteAll();
        engine::WallClock::ResetForTests();
        EngineTest::TearDown();
    }
    // The day is fixed at the 10th, so a fire time whose Day() is 11 lies on the next day.
    static void SetNow(int h, int m, int s) { engine::WallClock::Set(DateTime(2024, 5, 10, h, m, s, 0, engine::DateTimeKind::Local)); }
    void Schedule(int h, int m, int s) { manager->SetNotifications("T", "sub", "X", h, m, s); }

    MobileNotificationsManager* manager = nullptr;
};

struct DelayCase {
    int nowH, nowM, nowS;
    int fireH, fireM, fireS;
    TimeSpan delay;
};

class NotificationDelay : public DailyNotificationTest, public ::testing::WithParamInterface<DelayCase> {};

// The delay is the requested time minus the current one, and only a negative difference gets
// 23:59:29 added. At 19:00:01 for 19:00:00 that is -1 s + 23:59:29 = 23:59:28, while an exact
// match keeps a delay of zero.
TEST_P(NotificationDelay, FiresAfterTheDelayAndThenRepeats) {
    const DelayCase& c = GetParam();
    SetNow(c.nowH, c.nowM, c.nowS);
    const DateTime now = engine::WallClock::Now();
    Schedule(c.fireH, c.fireM, c.fireS);
    auto pending = NotificationCenter::PendingNotifications();
    // An ASSERT, because pending[0] below would read past the end of an empty list.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].fireTime - now, c.delay) << (pending[0].fireTime - now).ToString();
    EXPECT_EQ(pending[0].repeatInterval, TimeSpan(23, 59, 59));
    EXPECT_FALSE(pending[0].autoCancel);
}

INSTANTIATE_TEST_SUITE_P(
    TimesOfDay, NotificationDelay,
    ::testing::Values(
        // Passed today: 23:59:29 is added, so the first comes at 08:59:29 the next day.
        DelayCase{10, 0, 0, 9, 0, 0, TimeSpan(22, 59, 29)},
        DelayCase{10, 0, 0, 19, 0, 0, TimeSpan(9, 0, 0)},
        DelayCase{19, 0, 0, 19, 0, 0, TimeSpan(0, 0, 0)},
        DelayCase{19, 0, 1, 19, 0, 0, TimeSpan(23, 59, 28)}));

TEST_F(DailyNotificationTest, TenOClockWithANineOClockTimeFiresAtEightFiftyNineTwentyNineNextDay) {
    Schedule(9, 0, 0);
    const auto n = NotificationCenter::PendingNotifications().at(0);
    EXPECT_EQ(n.fireTime.Day(), 11);
    EXPECT_EQ(n.fireTime.TimeOfDay(), TimeSpan(8, 59, 29));
}

TEST_F(DailyNotificationTest, EachStartReplacesThePendingOne) {
    Schedule(19, 0, 0);
    const int first = engine::Prefs::GetInt(MobileNotificationsManager::IdentifierKey);
    Schedule(19, 0, 0);
    const int second = engine::Prefs::GetInt(MobileNotificationsManager::IdentifierKey);
    EXPECT_NE(first, second);
    auto pending = NotificationCenter::PendingNotifications();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, second);
    // A cancelled notification leaves the pending list but keeps its record, so Find still returns
    // it with the flag set.
    EXPECT_TRUE(NotificationCenter::Find(first)->cancelled);
}

TEST_F(DailyNotificationTest, RegistersTheDefaultChannelAndSchedulesOnIt) {
    Schedule(19, 0, 0);
    auto channel = NotificationCenter::Channel("default_channel");
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->name, "Default Channel");
    EXPECT_EQ(channel->description, "Generic notifications");
    EXPECT_EQ(channel->importance, 3);
    EXPECT_EQ(NotificationCenter::PendingNotifications().at(0).channelId, "default_channel");
}

// Refusal stops neither the scheduling nor later requests: the state is Denied after the first
// call, and the second call asks again, so the count goes from 1 to 2.
TEST_F(DailyNotificationTest, RefusedPermissionStillSchedulesAndIsAskedAgainNextTime) {
    NotificationCenter::SetPermissionAnswer(false);
    Schedule(19, 0, 0);
    EXPECT_EQ(NotificationCenter::PermissionRequests(), 1);
    EXPECT_EQ(NotificationCenter::Permission(NotificationCenter::PostNotificationsPermission),
              platform::PermissionState::Denied);
    EXPECT_EQ(NotificationCenter::PendingNotifications().size(), 1u);
    Schedule(19, 0, 0);
    EXPECT_EQ(NotificationCenter::PermissionRequests(), 2);
}

// Sets no answer, so it relies on the one ResetForTests leaves.
TEST_F(DailyNotificationTest, GrantedPermissionIsNotAskedForAgain) {
    Schedule(19, 0, 0);
    Schedule(19, 0, 0);
    EXPECT_EQ(NotificationCenter::PermissionRequests(), 1);
}

TEST_F(DailyNotificationTest, TheControllerSchedulesItsMessageAtItsTimeWhenItStarts) {
    {
        engine::BuildScope scope;
        auto* controller = engine::GameObject::Create("Controller")->AddComponent<MobileNotificationsController>();
        // Set while the build scope is open, so the value is in place before the component starts
        // in Frames(1). Minute and second keep their defaults, which must be 0 for the 19:00:00
        // check below.
        controller->hour = 19;
    }
    Frames(1);
    auto pending = NotificationCenter::PendingNotifications();
    ASSERT_EQ(pending.size(), 1u);
    // A hex escape takes in every hex digit after it, so a digit or a letter from A to F typed
    // directly behind these bytes would change the string.
    EXPECT_EQ(pending[0].title, "\xF0\x9F\x8C\x9F Ready for battle, Ironvale? \xF0\x9F\x92\xA3");
    EXPECT_EQ(pending[0].text,
              "\xF0\x9F\x9A\x80 Complete quests, claim loot, and conquer challenges! \xF0\x9F\x9A\x80");
    EXPECT_EQ(pending[0].fireTime.TimeOfDay(), TimeSpan(19, 0, 0));
}

TEST_F(DailyNotificationTest, ControllerWithoutAManagerSchedulesNothing) {
    // Destroyed at once, so no manager is left when the controller starts. The pointer must not be
    // used from here on.
    engine::DestroyImmediate(manager->gameObject());
    // Opened before the controller is built, so that the message logged at its start is caught.
    engine::LogCapture log;
    {
        engine::BuildScope scope;
        engine::GameObject::Create("Controller")->AddComponent<MobileNotificationsController>();
    }
    Frames(1);
    EXPECT_TRUE(NotificationCenter::All().empty());
    EXPECT_TRUE(log.Contains("no notification manager"));
}

}  // namespace
