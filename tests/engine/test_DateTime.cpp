/*
 * Checks the calendar arithmetic, formatting and parsing of DateTime, together with TimeSpan, at a
 * fixed local offset of three hours ahead of UTC. Much of it works in both directions: parts
 * become ticks and ticks become parts again, and written text is parsed back and compared. A tick
 * is 100 nanoseconds, counted from the start of year 1. Bad input either yields an empty optional
 * or, through the constructor and the arithmetic, a logged warning and a value at the edge of the
 * calendar.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/DateTime.h"
#include "engine/Debug.h"
#include "engine/WallClock.h"

namespace engine {
namespace {

// Local time is the wall clock's zone; pin it so conversions do not depend on the machine.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The wall clock is shared by the whole process, so it is reset before the offset is set
        // and again in TearDown; otherwise the three hours would carry over into other tests.
        WallClock::ResetForTests();
        WallClock::SetUtcOffset(TimeSpan(3, 0, 0));
    }
    void TearDown() override { WallClock::ResetForTests(); }
};

struct KnownDate {
    int y, mo, d, h, mi, s;
    std::int64_t ticks;
    DayOfWeek dow;
};

TEST_F(DateTimeTest, KnownDatesHaveKnownTicksAndWeekdays) {
    // The 1970 row is 719162 days times 864000000000 ticks. The 1900 row falls just after a
    // February of 28 days, so a calendar that wrongly made 1900 a leap year would be a day off
    // there.
    const KnownDate cases[] = {
        {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday},
        {1970, 1, 1, 0, 0, 0, 621355968000000000, DayOfWeek::Thursday},
        {2000, 1, 1, 0, 0, 0, 630822816000000000, DayOfWeek::Saturday},
        {2024, 2, 29, 12, 34, 56, 638448068960000000, DayOfWeek::Thursday},
        {1900, 3, 1, 0, 0, 0, 599317056000000000, DayOfWeek::Thursday},
        {2027, 1, 2, 10, 0, 0, 639344808000000000, DayOfWeek::Saturday},
        {9999, 12, 31, 23, 59, 59, 3155378975990000000, DayOfWeek::Friday},
    };
    for (const auto& c : cases) {
        DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Ticks(), c.ticks) << c.y << "-" << c.mo << "-" << c.d;
        // Rebuilding from the expected ticks, not from t, tests the conversion back to parts
        // independently of the constructor above.
        DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.y);
        EXPECT_EQ(back.Month(), c.mo);
        EXPECT_EQ(back.Day(), c.d);
        EXPECT_EQ(back.Hour(), c.h);
        EXPECT_EQ(back.Minute(), c.mi);
        EXPECT_EQ(back.Second(), c.s);
        EXPECT_EQ(back.DayOfWeek(), c.dow) << c.y << "-" << c.mo << "-" << c.d;
    }
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621355968000000000);
}

TEST_F(DateTimeTest, LeapYearsAndMonthLengths) {
    struct Case {
        int year;
        bool leap;
    };
    // Centuries are leap years only when divisible by 400, hence 2000 but neither 1900 nor 2100.
    for (auto c : {Case{1900, false}, Case{2000, true}, Case{2023, false}, Case{2024, true}, Case{2100, false},
                   Case{4, true}, Case{1, false}}) {
        EXPECT_EQ(DateTime::IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DateTime::DaysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
    }
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    EXPECT_FALSE(DateTime::FromParts(2023, 2, 29).has_value());
    EXPECT_TRUE(DateTime::FromParts(2024, 2, 29).has_value());
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);
    // Stepping a day over the end of February.
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 2, 28).AddDays(1), DateTime(2023, 3, 1));
    // When the target month is too short the day is pulled back to its last day: January 31 plus
    // one month is February 29 in 2024. AddYears does the same with February 29 in a common year.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    // Fourteen months back from March 2024 crosses two year boundaries and ends in January 2023.
    EXPECT_EQ(DateTime(2024, 3, 15, 8, 0, 0).AddMonths(-14), DateTime(2023, 1, 15, 8, 0, 0));
}

TEST_F(DateTimeTest, InvalidPartsWarnAndGiveMinValue) {
    LogCapture log;
    // The constructor cannot report failure, so month 13 gives tick 0 and a warning. FromParts
    // returns an empty optional for the same kind of input.
    DateTime t(2023, 13, 1);
    EXPECT_EQ(t.Ticks(), 0);
    EXPECT_TRUE(log.Contains("not a valid date"));
    EXPECT_FALSE(DateTime::FromParts(2023, 1, 1, 24, 0, 0).has_value());
    EXPECT_FALSE(DateTime::FromParts(0, 1, 1).has_value());
}

TEST_F(DateTimeTest, ArithmeticAndSpans) {
    DateTime a(2027, 1, 1, 23, 30, 0);
    // 45 minutes after 23:30 is 00:15 on the next day, so the date has to carry.
    DateTime b = a.AddSeconds(45 * 60);
    EXPECT_EQ(b, DateTime(2027, 1, 2, 0, 15, 0));
    EXPECT_EQ(b.Date(), DateTime(2027, 1, 2));
    EXPECT_EQ((b - a).TotalMinutes(), 45.0);
    EXPECT_EQ((a - b).TotalSeconds(), -2700.0);
    EXPECT_LT(a, b);
    // 23:30 plus 1.5 hours passes midnight, and TimeOfDay drops the date, leaving 01:00.
    EXPECT_EQ(a.AddHours(1.5).TimeOfDay(), TimeSpan(1, 0, 0));
    EXPECT_EQ(a.AddTicks(1).Ticks() - a.Ticks(), 1);
    EXPECT_EQ(TimeSpan::FromDays(1.5).TotalHours(), 36.0);
    EXPECT_EQ(TimeSpan::FromSeconds(0.1).Ticks(), 1'000'000);
    EXPECT_EQ(TimeSpan(1, 2, 3, 4).ToString(), "1.02:03:04");
    // The sign stands before the whole text, and a fraction is written with seven digits, one per
    // decimal place of a tick: half a second is 5000000 ticks.
    EXPECT_EQ((-TimeSpan::FromMilliseconds(1500)).ToString(), "-00:00:01.5000000");
    EXPECT_EQ(TimeSpan(0, 90, 0).Hours(), 1);
    EXPECT_EQ(TimeSpan(0, 90, 0).Minutes(), 30);

    LogCapture log;
    // Results past either end stop at that end and warn, once per call, which makes the two
    // messages counted below.
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_EQ(log.Count("outside the calendar"), 2u);
}

TEST_F(DateTimeTest, FormatsPatterns) {
    // The single-digit parts tell padded from unpadded fields: "HH" gives 05 where "h" gives 5,
    // and 89 milliseconds become .089.
    DateTime t(2027, 3, 4, 5, 6, 7, 89);
    struct Case {
        const char* format;
        const char* expected;
    };
    // An empty format means the default pattern, and a lone "s", "R" or "u" names a whole standard
    // pattern. "R" and "u" add GMT and Z without shifting the clock, even though this value has no
    // zone.
    const Case cases[] = {
        {"", "03/04/2027 05:06:07"},
        {"yyyy-MM-dd", "2027-03-04"},
        {"HH:mm:ss", "05:06:07"},
        {"yyyy-MM-ddTHH:mm:ss", "2027-03-04T05:06:07"},
        {"s", "2027-03-04T05:06:07"},
        {"d/M/yy h:m tt", "4/3/27 5:6 AM"},
        {"dddd, MMMM d", "Thursday, March 4"},
        {"HH:mm:ss.fff", "05:06:07.089"},
        {"'day' dd", "day 04"},
        {"R", "Thu, 04 Mar 2027 05:06:07 GMT"},
        {"u", "2027-03-04 05:06:07Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(t.ToString(c.format), c.expected) << c.format;
    EXPECT_EQ(t.ToString(), "03/04/2027 05:06:07");
    EXPECT_EQ(DateTime(2027, 3, 4, 17, 0, 0).ToString("hh tt"), "05 PM");
    // With "o" the kind decides the ending: Z for UTC, the wall clock's offset for local, nothing
    // for unspecified.
    EXPECT_EQ(DateTime::SpecifyKind(t, DateTimeKind::Utc).ToString("o"), "2027-03-04T05:06:07.0890000Z");
    EXPECT_EQ(DateTime::SpecifyKind(t, DateTimeKind::Local).ToString("o"), "2027-03-04T05:06:07.0890000+03:00");
    EXPECT_EQ(t.ToString("o"), "2027-03-04T05:06:07.0890000");
}

TEST_F(DateTimeTest, WrittenTextReadsBackToTheSameValue) {
    const DateTime values[] = {DateTime(2027, 1, 2, 10, 0, 0), DateTime(1, 1, 1), DateTime(9999, 12, 31, 23, 59, 59),
                               DateTime(2024, 2, 29, 0, 0, 1), DateTime(2030, 12, 9, 18, 45, 30, 250)};
    struct Form {
        const char* format;
        bool keepsMillis;
    };
    const Form forms[] = {{"", false}, {"s", false}, {"yyyy-MM-ddTHH:mm:ss", false}, {"o", true}};
    for (const auto& v : values) {
        for (const auto& f : forms) {
            const std::string text = v.ToString(f.format);
            auto back = DateTime::Parse(text);
            ASSERT_TRUE(back.has_value()) << text;
            // Forms without a fraction lose what lies below the second, so the expected value is
            // cut the same way: 18:45:30.250 comes back as 18:45:30.
            const DateTime expected = f.keepsMillis ? v : DateTime(v.Ticks() - v.Ticks() % TimeSpan::TicksPerSecond);
            EXPECT_EQ(*back, expected) << text;
            EXPECT_EQ(back->Kind(), DateTimeKind::Unspecified) << text;
        }
        // A local value written with its offset reads back as the same local value.
        const DateTime local = DateTime::SpecifyKind(v, DateTimeKind::Local);
        // Values at the edges are left out. A local time within three hours of the first instant
        // would have a UTC time before the calendar begins; the last day is skipped as well.
        if (v.Ticks() >= 3 * TimeSpan::TicksPerHour && v.Ticks() <= DateTime::MaxTicks - TimeSpan::TicksPerDay) {
            auto back = DateTime::Parse(local.ToString("o"));
            ASSERT_TRUE(back.has_value()) << local.ToString("o");
            EXPECT_EQ(*back, local);
            EXPECT_EQ(back->Kind(), DateTimeKind::Local);
        }
    }
    EXPECT_EQ(DateTime::Parse("2027-01-02")->Ticks(), DateTime(2027, 1, 2).Ticks());
    // Slash dates are month first. On the 12-hour clock 3 PM is hour 15 and 12 AM is hour 0;
    // spaces around the text are ignored.
    EXPECT_EQ(*DateTime::Parse("1/2/2027 3:04:05 PM"), DateTime(2027, 1, 2, 15, 4, 5));
    EXPECT_EQ(*DateTime::Parse("1/2/2027 12:00:00 AM"), DateTime(2027, 1, 2));
    EXPECT_EQ(*DateTime::Parse("  01/02/2027  "), DateTime(2027, 1, 2));
}

TEST_F(DateTimeTest, TextWithAZoneBecomesLocalTime) {
    struct Case {
        const char* text;
        DateTime utc;
        std::optional<TimeSpan> offset;
    };
    // The offset is subtracted from the written clock to get UTC: 10:00 at +08:00 is 02:00. It may
    // be written with a colon, without one, or as hours alone.
    const Case cases[] = {
        {"2027-01-02T10:00:00+08:00", DateTime(2027, 1, 2, 2, 0, 0), TimeSpan(8, 0, 0)},
        {"2027-01-02T10:00:00Z", DateTime(2027, 1, 2, 10, 0, 0), TimeSpan()},
        {"2027-01-02T10:00:00-0530", DateTime(2027, 1, 2, 15, 30, 0), -TimeSpan(5, 30, 0)},
        {"2027-01-02 10:00:00+01", DateTime(2027, 1, 2, 9, 0, 0), TimeSpan(1, 0, 0)},
        {"2027-01-01T23:00:00.5-02:00", DateTime(2027, 1, 2, 1, 0, 0, 500), -TimeSpan(2, 0, 0)},
    };
    for (const auto& c : cases) {
        auto raw = DateTime::ParseWithOffset(c.text);
        ASSERT_TRUE(raw.has_value()) << c.text;
        EXPECT_EQ(raw->offset, c.offset) << c.text;
        auto local = DateTime::Parse(c.text);
        ASSERT_TRUE(local.has_value()) << c.text;
        EXPECT_EQ(local->Kind(), DateTimeKind::Local);
        // Parse goes on to local time, three hours ahead of UTC in this fixture, so that first row
        // ends as 05:00 local.
        EXPECT_EQ(*local, c.utc.AddHours(3)) << c.text;
        EXPECT_EQ(local->ToUniversalTime(), c.utc) << c.text;
        EXPECT_EQ(local->ToUniversalTime().Kind(), DateTimeKind::Utc);
    }
}

TEST_F(DateTimeTest, HttpDateHeader) {
    auto t = DateTime::ParseWithOffset("Sun, 06 Nov 1994 08:49:37 GMT");
    ASSERT_TRUE(t.has_value());
    // ParseWithOffset leaves the clock as written and returns the offset beside it, with no
    // conversion to local time.
    EXPECT_EQ(t->clock, DateTime(1994, 11, 6, 8, 49, 37));
    EXPECT_EQ(t->offset, TimeSpan());
    EXPECT_EQ(*DateTime::Parse("Sat, 02 Jan 2027 10:00:00 GMT"), DateTime(2027, 1, 2, 13, 0, 0));
    // What "R" writes reads back.
    DateTime utc(2031, 7, 15, 6, 5, 4, 0, DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Parse(utc.ToString("R"))->ToUniversalTime(), utc);
}

TEST_F(DateTimeTest, BadTextIsRejected) {
    // Rejected here are dates not in the calendar, hours and offsets out of range, unpadded ISO
    // parts, trailing text, AM or PM that does not fit the time, and a weekday that contradicts
    // its date.
    const char* bad[] = {
        "",
        "   ",
        "hello",
        "2027-13-01",
        "2027-02-29",
        "2027-01-02T25:00:00",
        "2027-01-02T10:61:00",
        "2027-01-02T10:00:00+15:00",
        "2027-01-02T10:00:00 junk",
        "2027-1-2",
        "13/01/2027 10:00:00",
        "02/30/2027",
        "01/02/2027 13:00:00 PM",
        "01/02/2027 AM",
        "Mon, 06 Nov 1994 08:49:37 GMT",  // that day was a Sunday
        "Sun, 06 Nov 1994 08:49:37 PST",
        "Sun 06 Nov 1994 08:49:37 GMT",
        "0000-01-01T00:00:00",
        "0001-01-01T00:00:00+01:00",  // before the first instant
    };
    for (const char* text : bad) {
        EXPECT_FALSE(DateTime::Parse(text).has_value()) << '"' << text << '"';
        // The value 5 is a marker: a failed TryParse must leave its output argument alone.
        DateTime untouched(5);
        EXPECT_FALSE(DateTime::TryParse(text, untouched));
        EXPECT_EQ(untouched.Ticks(), 5);
    }
}

TEST_F(DateTimeTest, TicksTextStorageForm) {
    DateTime t(2027, 1, 2, 10, 0, 0);
    EXPECT_EQ(t.TicksText(), "639344808000000000");
    EXPECT_EQ(DateTime::FromTicksText(t.TicksText()), t);
    EXPECT_EQ(DateTime::FromTicksText("0")->Ticks(), 0);
    EXPECT_EQ(DateTime::FromTicksText("3155378975999999999")->Ticks(), DateTime::MaxTicks);
    // Only plain digits up to MaxTicks are accepted. 3155378976000000000 is one tick too many, and
    // 9223372036854775807 fits a signed 64-bit integer but still lies beyond the calendar.
    const char* bad[] = {"", "-1", "+5", " 5", "5 ", "12a", "3155378975999999999999", "3155378976000000000", "9223372036854775807", "1e9", "0x10"};
    for (const char* text : bad) EXPECT_FALSE(DateTime::FromTicksText(text).has_value()) << '"' << text << '"';
}

}  // namespace
}  // namespace engine
