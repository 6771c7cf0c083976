/*
 * Checks the day arithmetic and stored day marker of QxToolTimeManager without sending a request.
 * A manual clock set to 15 June 2030, 09:30 at +08:00 and a preference store held in memory make
 * each result repeatable. Tests put the manager into the detected state by a direct call or a
 * native answer, then compare calendar days or move the clock over midnight.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ads/platform/QxToolTimeManager.h"
#include "ads/platform/ZqPrefsCache.h"
#include "engine/Prefs.h"
#include "engine/PrefStore.h"
#include "engine/StoredTime.h"
#include "engine/WallClock.h"
#include "platform/native/DesktopNative.h"
#include "tests/engine/EngineFixture.h"

using ZQTOOL::QxToolTimeManager;

namespace {

class NetTimeDays : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up runs first; the fresh store and the manual clock are in place before a
        // test body touches the manager, whose methods are static and use both.
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        n = native::DesktopNative::Install();
        engine::WallClock::SetMode(engine::WallClockMode::Manual);
        engine::WallClock::SetUtcOffset(engine::TimeSpan::FromHours(8));
        ASSERT_TRUE(engine::WallClock::Set("2030-06-15T09:30:00+08:00"));
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::WallClock::ResetForTests();
        native::JavaRuntime::Install(nullptr);
        n.reset();
        engine::Prefs::UseStore(nullptr);
    }
    std::shared_ptr<native::DesktopNative> n;
};

// With the clock at 15 June 09:30, 13 June 23:59 is about 33 hours ago and still counts as 2 days,
// while 13 June 00:00:01 does not reach 3. 16 June lies ahead, so even 0 is refused.
TEST_F(NetTimeDays, DayDifferenceCountsCalendarDaysOnly) {
    EXPECT_FALSE(QxToolTimeManager::GetDateTimeDay(engine::DateTime(2030, 6, 1), 0));  // undetected
    QxToolTimeManager::setHasDetectDateTime(true);
    EXPECT_TRUE(QxToolTimeManager::GetDateTimeDay(engine::DateTime(2030, 6, 13, 23, 59, 0), 2));
    EXPECT_FALSE(QxToolTimeManager::GetDateTimeDay(engine::DateTime(2030, 6, 13, 0, 0, 1), 3));
    EXPECT_FALSE(QxToolTimeManager::GetDateTimeDay(engine::DateTime(2030, 6, 16), 0));
}

TEST_F(NetTimeDays, DebugMenuFlagCountsAsDetectedFromTheFirstRead) {
    ASSERT_TRUE(n->SetAnswer("ISDEBGMENU", "true"));
    EXPECT_TRUE(QxToolTimeManager::hasDetectDateTime());
    QxToolTimeManager::Instance();
    EXPECT_EQ(QxToolTimeManager::RequestsSent(), 0);
}

TEST_F(NetTimeDays, DayStateIsFalseOnTheFirstCallOfEachDay) {
    EXPECT_FALSE(QxToolTimeManager::GetDayState());
    EXPECT_TRUE(QxToolTimeManager::GetDayState());
    // 09:30 plus 15 hours is 00:30 on the 16th. Less than a full day has passed, yet the state
    // starts again because the date changed.
    engine::WallClock::Advance(engine::TimeSpan::FromHours(15));  // past midnight
    EXPECT_FALSE(QxToolTimeManager::GetDayState());
    EXPECT_TRUE(QxToolTimeManager::GetDayState());
    // The marker is written in the one stored form.
    const std::string stored = ZQTOOL::ZqPrefsCache::GetStr(QxToolTimeManager::kUpdateTimeKey, "");
    ASSERT_TRUE(engine::FromStoredText(stored).has_value()) << stored;
    EXPECT_EQ(engine::FromStoredText(stored)->Day(), 16);
    EXPECT_EQ(QxToolTimeManager::GetDay().Day(), 16);
}

TEST_F(NetTimeDays, StoredDatesReadBackAndAbsentOrUnreadableOnesGiveTheEarliestDate) {
    // A blank second argument makes DayTime a read, and text in it makes a write. Two spaces count
    // as blank too.
    EXPECT_EQ(QxToolTimeManager::DayTime("NeverWritten", "  "), engine::DateTime::MinValue());
    QxToolTimeManager::DayTime("Marker", "2029-01-02T03:04:05+08:00");
    EXPECT_EQ(QxToolTimeManager::DayTime("Marker", ""), engine::DateTime(2029, 1, 2, 3, 4, 5));
    QxToolTimeManager::DayTime("Bad", "not a date");
    EXPECT_EQ(QxToolTimeManager::DayTime("Bad", ""), engine::DateTime::MinValue());
    ZQTOOL::ZqPrefsCache::SetStr(QxToolTimeManager::kUpdateTimeKey, "garbage");
    EXPECT_EQ(QxToolTimeManager::GetDay(), engine::DateTime::MinValue());
}

}  // namespace
