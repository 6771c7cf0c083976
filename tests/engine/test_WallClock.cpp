/*
 * Drives the static WallClock in its Manual and Machine modes and checks UTC time, local time and
 * the zone offset against fixed dates. The clock is shared state, so the fixture resets it around
 * each test. A typical test picks the mode, sets a start and then moves the clock with Tick or
 * Advance. A manual reading stands still between calls and can be compared exactly, while a
 * machine reading runs on, so there the tests allow a margin.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Debug.h"
#include "engine/WallClock.h"

namespace engine {
namespace {

class WallClockTest : public ::testing::Test {
protected:
    void SetUp() override { WallClock::ResetForTests(); }
    void TearDown() override { WallClock::ResetForTests(); }
};

TEST_F(WallClockTest, ManualClockMovesOnlyByTickAndAdvance) {
    WallClock::SetMode(WallClockMode::Manual);
    ASSERT_TRUE(WallClock::Set("2027-01-02T10:00:00Z"));
    const DateTime start = WallClock::UtcNow();
    EXPECT_EQ(WallClock::UtcNow(), start);

    // A minute of 60 fps frames is a minute, with no drift from the uneven frame length.
    for (int i = 0; i < 3600; ++i) WallClock::Tick(1.0 / 60.0);
    // If Tick dropped its fraction of a tick, the loss could add up over 3600 calls. A tolerance
    // of one tick leaves no room for that, so the fraction has to be carried along.
    EXPECT_NEAR(static_cast<double>((WallClock::UtcNow() - start).Ticks()), 60.0 * TimeSpan::TicksPerSecond, 1.0);

    const DateTime before = WallClock::UtcNow();
    // Tick ignores negative and zero steps. Going back in time is left to Advance, which accepts
    // negative spans.
    WallClock::Tick(-5);
    WallClock::Tick(0);
    EXPECT_EQ(WallClock::UtcNow(), before);
    WallClock::Advance(TimeSpan(1, 0, 0));
    EXPECT_EQ(WallClock::UtcNow() - before, TimeSpan(1, 0, 0));
    EXPECT_EQ(WallClock::UtcNow().Kind(), DateTimeKind::Utc);
}

TEST_F(WallClockTest, MachineClockIgnoresTicksButKeepsASetTime) {
    WallClock::Set(DateTime(2001, 5, 6, 7, 0, 0, 0, DateTimeKind::Utc));
    WallClock::Tick(3600);
    const TimeSpan drift = WallClock::UtcNow() - DateTime(2001, 5, 6, 7, 0, 0);
    EXPECT_GE(drift, TimeSpan());
    // The ignored Tick was worth 3600 s, so it would show here as a full hour. Ten minutes still
    // leaves plenty of room for a slow run.
    EXPECT_LT(drift, TimeSpan(0, 10, 0));

    // A manual clock starts where the clock reads at the switch.
    WallClock::SetMode(WallClockMode::Manual);
    EXPECT_LT(WallClock::UtcNow() - DateTime(2001, 5, 6, 7, 0, 0), TimeSpan(0, 10, 0));
}

TEST_F(WallClockTest, TimeWithAnOffsetSetsTheLocalZone) {
    WallClock::SetMode(WallClockMode::Manual);
    ASSERT_TRUE(WallClock::Set("2027-01-02T10:00:00+08:00"));
    // One Set call stores both the zone and the instant: 10:00 at +08:00 is 02:00 UTC on the same
    // day.
    EXPECT_EQ(WallClock::UtcOffset(), TimeSpan(8, 0, 0));
    EXPECT_EQ(WallClock::Now(), DateTime(2027, 1, 2, 10, 0, 0));
    EXPECT_EQ(WallClock::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(WallClock::UtcNow(), DateTime(2027, 1, 2, 2, 0, 0));
    EXPECT_EQ(WallClock::Now().ToUniversalTime(), WallClock::UtcNow());

    // A time without a zone is local time in the zone already set.
    ASSERT_TRUE(WallClock::Set("2027-01-03T01:00:00"));
    // 01:00 on the 3rd less the kept 8 hours gives 17:00 UTC on the 2nd.
    EXPECT_EQ(WallClock::UtcNow(), DateTime(2027, 1, 2, 17, 0, 0));
    // A Utc date sets the instant and leaves the zone alone, so midnight UTC reads as 08:00 local
    // time.
    WallClock::Set(DateTime(2027, 1, 3, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(WallClock::Now(), DateTime(2027, 1, 3, 8, 0, 0));

    // Moving the zone moves local time, not the instant.
    WallClock::SetUtcOffset(-TimeSpan(5, 0, 0));
    EXPECT_EQ(WallClock::UtcNow(), DateTime(2027, 1, 3, 0, 0, 0));
    EXPECT_EQ(WallClock::Now(), DateTime(2027, 1, 2, 19, 0, 0));
}

TEST_F(WallClockTest, TodayRollsOverAtLocalMidnight) {
    WallClock::SetMode(WallClockMode::Manual);
    ASSERT_TRUE(WallClock::Set("2027-12-31T23:59:30+03:00"));
    EXPECT_EQ(WallClock::Today(), DateTime(2027, 12, 31));
    EXPECT_EQ(WallClock::Today().Kind(), DateTimeKind::Local);
    // UTC is still early evening; the day is the local one.
    EXPECT_EQ(WallClock::UtcNow().Day(), 31);
    // 45 s from 23:59:30 passes local midnight and ends at 00:00:15. UTC is then 21:00:15 on the
    // 31st, so a Today taken from UTC would still give the old day.
    for (int i = 0; i < 45; ++i) WallClock::Tick(1.0);
    EXPECT_EQ(WallClock::Today(), DateTime(2028, 1, 1));
    EXPECT_EQ(WallClock::Now(), DateTime(2028, 1, 1, 0, 0, 15));
}

TEST_F(WallClockTest, UnreadableTimeChangesNothing) {
    WallClock::SetMode(WallClockMode::Manual);
    ASSERT_TRUE(WallClock::Set("2027-01-02T10:00:00+08:00"));
    LogCapture log;
    // The start has a zone other than zero, so a failed Set that cleared the zone or the time
    // halfway would show in the checks below.
    EXPECT_FALSE(WallClock::Set("tomorrow at noon"));
    EXPECT_TRUE(log.Contains("tomorrow at noon"));
    EXPECT_EQ(WallClock::Now(), DateTime(2027, 1, 2, 10, 0, 0));
    EXPECT_EQ(WallClock::UtcOffset(), TimeSpan(8, 0, 0));
}

// Spans near the 64-bit limits stop at the calendar's ends (the smallest span was negated before).
TEST_F(WallClockTest, HugeAdvancesStopAtTheCalendarEnds) {
    const struct {
        WallClockMode mode;
        TimeSpan span;
        DateTime expected;
    } cases[] = {
        {WallClockMode::Manual, TimeSpan::FromSeconds(-1e300), DateTime::MinValue()},
        {WallClockMode::Manual, TimeSpan(std::numeric_limits<std::int64_t>::min()), DateTime::MinValue()},
        {WallClockMode::Manual, TimeSpan(std::numeric_limits<std::int64_t>::max()), DateTime::MaxValue()},
        {WallClockMode::Manual, TimeSpan::FromSeconds(1e300), DateTime::MaxValue()},
        {WallClockMode::Machine, TimeSpan(std::numeric_limits<std::int64_t>::min()), DateTime::MinValue()},
        {WallClockMode::Machine, TimeSpan(std::numeric_limits<std::int64_t>::max()), DateTime::MaxValue()},
    };
    for (const auto& c : cases) {
        // Starts each case afresh, so the end reached by the last one and its mode do not carry
        // over.
        WallClock::ResetForTests();
        WallClock::SetMode(c.mode);
        ASSERT_TRUE(WallClock::Set("2027-01-02T10:00:00Z"));
        WallClock::Advance(c.span);
        // The distance is made positive before the compare, since the reading can lie on either
        // side of the expected end. The minute of slack covers a machine clock that runs on.
        const TimeSpan off = WallClock::UtcNow() - c.expected;
        EXPECT_LT(off < TimeSpan() ? -off : off, TimeSpan(0, 1, 0)) << c.span.Ticks();
        // The clock still moves from there.
        WallClock::Advance(c.span.Ticks() < 0 ? TimeSpan(1, 0, 0) : -TimeSpan(1, 0, 0));
        // A clock that had stored the excess of the huge span would still be stuck at the end
        // after one hour back.
        EXPECT_NE(WallClock::UtcNow(), c.expected);
    }
}

}  // namespace
}  // namespace engine
