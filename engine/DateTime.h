#pragma once
// Calendar time as the game stores it: ticks of 100 ns since 0001-01-01 00:00:00 on the proleptic
// Gregorian calendar, as text ("MM/dd/yyyy HH:mm:ss", ISO 8601, HTTP dates) and as decimal tick text.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds)
        : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // Rounded to the nearest tick and clamped to the representable range.
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    constexpr std::int64_t Ticks() const { return ticks_; }
    // Components, truncated toward zero like the whole span.
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan& operator+=(TimeSpan o) { ticks_ += o.ticks_; return *this; }
    constexpr TimeSpan& operator-=(TimeSpan o) { ticks_ -= o.ticks_; return *this; }
    constexpr TimeSpan Duration() const { return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]"
    std::string ToString() const;

private:
    std::int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };
struct ParsedDateTime;
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// Local means "in the wall clock's zone" (engine/WallClock.h): conversions and offsets in text use the
// wall clock's current UTC offset. Comparisons look at the ticks only, not the kind.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Ticks outside [0, MaxTicks] are clamped.
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks)), kind_(kind) {}
    // An impossible date or time logs a warning and gives MinValue of that kind.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    // The same without the warning: nullopt for an impossible date or time.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(0); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
    static constexpr DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Results past MinValue or MaxValue are clamped with a warning.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddMilliseconds(double value) const { return Add(TimeSpan::FromMilliseconds(value)); }
    DateTime AddSeconds(double value) const { return Add(TimeSpan::FromSeconds(value)); }
    DateTime AddMinutes(double value) const { return Add(TimeSpan::FromMinutes(value)); }
    DateTime AddHours(double value) const { return Add(TimeSpan::FromHours(value)); }
    DateTime AddDays(double value) const { return Add(TimeSpan::FromDays(value)); }
    // Calendar months and years; the day is capped at the target month's length.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    constexpr auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    // Utc stays as it is; Local and Unspecified are read as local time.
    DateTime ToUniversalTime() const;
    // Local stays as it is; Utc and Unspecified are read as UTC.
    DateTime ToLocalTime() const;

    // "MM/dd/yyyy HH:mm:ss"
    std::string ToString() const;
    // Custom patterns from yyyy yy MM M MMM MMMM dd d ddd dddd HH H hh h mm m ss s f..fffffff tt K zzz,
    // 'quoted' or \escaped literals; and the one-letter forms G (the default), d ("MM/dd/yyyy"),
    // T ("HH:mm:ss"), s ("yyyy-MM-ddTHH:mm:ss"), o (round trip, with K), u ("yyyy-MM-dd HH:mm:ssZ"),
    // R / r (HTTP date; the value is written as it is, without conversion).
    std::string ToString(std::string_view format) const;

    // Accepts "MM/dd/yyyy[ HH:mm[:ss[.f]]][ AM|PM]" (one-digit month, day and hour too), ISO 8601
    // "yyyy-MM-dd[(T| )HH:mm[:ss[.fffffff]]][Z|+hh[:mm]|-hh[:mm]]", and the HTTP form
    // "ddd, dd MMM yyyy HH:mm:ss GMT" (the weekday must be right). Surrounding blanks are ignored.
    static std::optional<ParsedDateTime> ParseWithOffset(std::string_view text);
    // As above; a text with a zone is converted to local time (Kind Local), one without stays
    // Unspecified.
    static std::optional<DateTime> Parse(std::string_view text);
    static bool TryParse(std::string_view text, DateTime& result);

    // The decimal tick storage form: digits only, within [0, MaxTicks].
    static std::optional<DateTime> FromTicksText(const std::string& text,
                                                 DateTimeKind kind = DateTimeKind::Unspecified);
    std::string TicksText() const { return std::to_string(ticks_); }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// The clock time a text names and its zone offset when it names one.
struct ParsedDateTime {
    DateTime clock;
    std::optional<TimeSpan> offset;
};

}  // namespace engine
