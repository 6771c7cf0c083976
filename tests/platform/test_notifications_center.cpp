/*
 * Drives the notification scheduler with a manual clock and checks which ids fire, where a repeat
 * lands next, and what the permission, channel and JSON views report. The fixture resets scheduler
 * and clock, sets a fixed start time, registers channel "c" and collects fired ids in a list that
 * the tests compare against. Time moves in two ways: a test hands an instant straight to Poll, or
 * it advances the engine and lets the game loop reach the due time.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/DateTime.h"
#include "engine/WallClock.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/toast/Toast.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using platform::NotificationCenter;

class NotificationCenterTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NotificationCenter::ResetForTests();
        engine::WallClock::ResetForTests();
        engine::WallClock::SetMode(engine::WallClockMode::Manual);
        engine::WallClock::Set(start);
        NotificationCenter::RegisterChannel({"c", "Channel", "About", 3});
        // The handler captures this, so it must not outlive the fixture; TearDown drops it before
        // any of the resets.
        sub = NotificationCenter::Fired().Subscribe([this](const platform::ScheduledNotification& n) { fired.push_back(n.id); });
    }
    void TearDown() override {
        sub.Reset();
        NotificationCenter::ResetForTests();
        engine::WallClock::ResetForTests();
        EngineTest::TearDown();
    }
    // Schedules on channel "c" at start + in and returns the id that the fired event later
    // reports. A zero repeat makes a one-off.
    int Schedule(TimeSpan in, TimeSpan repeat) {
        platform::NotificationRequest r;
        r.title = "Title";
        r.text = "Text";
        r.fireTime = start + in;
        r.repeatInterval = repeat;
        return NotificationCenter::Schedule("c", r);
    }

    const DateTime start{2024, 5, 10, 10, 0, 0, 0, engine::DateTimeKind::Local};
    std::vector<int> fired;
    engine::Subscription sub;
};

TEST_F(NotificationCenterTest, ARepeatingNotificationFiresOncePerIntervalAndMovesOn) {
    // One second short of 24 hours, so code that moved a repeat by whole calendar days would miss
    // the expected time.
    const TimeSpan day(23, 59, 59);
    const int id = Schedule(TimeSpan(1, 0, 0), day);
    NotificationCenter::Poll(start + TimeSpan(0, 59, 59));
    EXPECT_TRUE(fired.empty());
    NotificationCenter::Poll(start + TimeSpan(1, 0, 0));
    // The same instant polled twice must fire once: the first poll has already moved the due time
    // from 11:00:00 to 10:59:59 the next day.
    NotificationCenter::Poll(start + TimeSpan(1, 0, 0));
    EXPECT_EQ(fired, std::vector<int>{id});
    EXPECT_EQ(NotificationCenter::Find(id)->fireTime, start + TimeSpan(1, 0, 0) + day);

    // A clock that jumped over three repeats shows one and waits for the next after now.
    const DateTime later = start + TimeSpan(1, 0, 0) + TimeSpan(day.Ticks() * 3 + 5);
    // Counting from the first firing, the due time is one interval on and the clock now stands
    // five ticks past the third. One poll must fire once for all three, and the next due time must
    // lie after the clock by at most one interval.
    NotificationCenter::Poll(later);
    EXPECT_EQ(fired.size(), 2u);
    const auto n = *NotificationCenter::Find(id);
    EXPECT_GT(n.fireTime, later);
    EXPECT_LE(n.fireTime - later, day);
    EXPECT_EQ(n.timesFired, 2);
    EXPECT_TRUE(n.Pending());
}

TEST_F(NotificationCenterTest, AOneOffFiresOnceAndACancelledOneNever) {
    const int once = Schedule(TimeSpan(0, 1, 0), TimeSpan::Zero());
    // This one repeats hourly, so a cancel that merely skipped the first firing would show up in
    // the polls five and nine hours on.
    const int gone = Schedule(TimeSpan(0, 1, 0), TimeSpan(1, 0, 0));
    EXPECT_TRUE(NotificationCenter::Cancel(gone));
    EXPECT_FALSE(NotificationCenter::Cancel(gone));
    EXPECT_FALSE(NotificationCenter::Cancel(999));
    NotificationCenter::Poll(start + TimeSpan(5, 0, 0));
    NotificationCenter::Poll(start + TimeSpan(9, 0, 0));
    EXPECT_EQ(fired, std::vector<int>{once});
    EXPECT_TRUE(NotificationCenter::PendingNotifications().empty());
    // Fired and cancelled entries leave the pending list but stay in the full one.
    EXPECT_EQ(NotificationCenter::All().size(), 2u);
}

TEST_F(NotificationCenterTest, FiresFromTheGameLoopWhenItsTimeComes) {
    const int id = Schedule(TimeSpan(0, 0, 1), TimeSpan::Zero());
    engine::Engine::Advance(0.5);
    EXPECT_TRUE(fired.empty());
    // The steps add up to 0.5 s and then 1.1 s, on either side of the 1 s due time, with no direct
    // call to Poll.
    engine::Engine::Advance(0.6);
    EXPECT_EQ(fired, std::vector<int>{id});
    EXPECT_EQ(platform::Toast::Current(), "Title: Text");  // shown over the running game
}

TEST_F(NotificationCenterTest, PermissionFollowsTheSetAnswer) {
    const auto p = NotificationCenter::PostNotificationsPermission;
    EXPECT_EQ(NotificationCenter::Permission(p), platform::PermissionState::NotRequested);
    EXPECT_FALSE(NotificationCenter::HasPermission(p));
    NotificationCenter::RequestPermission(p);
    EXPECT_TRUE(NotificationCenter::HasPermission(p));
    // The answer applies to the next request, which here turns a granted permission into a denied
    // one.
    NotificationCenter::SetPermissionAnswer(false);
    NotificationCenter::RequestPermission(p);
    EXPECT_EQ(NotificationCenter::Permission(p), platform::PermissionState::Denied);
    EXPECT_EQ(NotificationCenter::PermissionRequests(), 2);
}

TEST_F(NotificationCenterTest, RegisteringAChannelAgainReplacesItsTexts) {
    NotificationCenter::RegisterChannel({"c", "Renamed", "About", 4});
    ASSERT_EQ(NotificationCenter::Channels().size(), 1u);
    EXPECT_EQ(NotificationCenter::Channels()[0].name, "Renamed");
}

TEST_F(NotificationCenterTest, DescribesEverythingAsOneJsonObject) {
    NotificationCenter::RequestPermission(NotificationCenter::PostNotificationsPermission);
    const int id = Schedule(TimeSpan(9, 0, 0), TimeSpan(23, 59, 59));
    NotificationCenter::Cancel(id);
    Schedule(TimeSpan(9, 0, 0), TimeSpan(23, 59, 59));
    const auto j = nlohmann::json::parse(NotificationCenter::DescribeJson());
    EXPECT_EQ(j["permission"], "granted");
    EXPECT_EQ(j["requests"], 1);
    EXPECT_EQ(j["channels"][0]["id"], "c");
    ASSERT_EQ(j["notifications"].size(), 2u);
    EXPECT_EQ(j["notifications"][0]["cancelled"], true);
    EXPECT_EQ(j["notifications"][1]["cancelled"], false);
    // The start of 10:00 plus nine hours, written month first.
    EXPECT_EQ(j["notifications"][1]["fireTime"], "05/10/2024 19:00:00");
    EXPECT_EQ(j["notifications"][1]["repeat"], "23:59:59");
    EXPECT_EQ(j["notifications"][1]["title"], "Title");
}

}  // namespace
