/*
 * Calendar and duration arithmetic on 64-bit tick counts, with text formatting and parsing. A date
 * is a count of ticks from 0001-01-01 plus a kind; calendar fields are worked out from that count
 * when asked for. Building from parts and parsing both pass through TicksFromParts, which holds
 * the range checks. Parsing picks one of three grammars from the first characters, and formatting
 * expands a one-letter standard form into a custom pattern before walking it. Conversions between
 * local time and UTC take their offset from WallClock.
 */
#include "engine/DateTime.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/WallClock.h"

namespace engine {
namespace {
namespace chr = std::chrono;

// 0001-01-01 counted from 1970-01-01.
constexpr std::int64_t kDaysBeforeUnixEpoch = 719162;

// Sunday must stay first: ToString indexes this with the DayOfWeek value, and ParseHttp compares
// its index with that value. Short names are the first three letters.
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",
                                                     "May",     "June",     "July",      "August",
                                                     "September", "October", "November", "December"};

// Rounds to the nearest tick and saturates instead of overflowing. The limit 9.2e18 sits just
// inside the 64-bit range because casting a double beyond that range is undefined; infinities end
// up at the limits too. NaN becomes a zero span.
TimeSpan FromDouble(double value, double scale) {
    if (std::isnan(value)) return TimeSpan();
    const double ticks = std::round(value * scale);
    if (ticks >= 9.2e18) return TimeSpan(std::numeric_limits<std::int64_t>::max());
    if (ticks <= -9.2e18) return TimeSpan(std::numeric_limits<std::int64_t>::min());
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

std::optional<std::int64_t> DaysFromCivil(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
    const chr::year_month_day ymd{chr::year{year}, chr::month{static_cast<unsigned>(month)},
                                  chr::day{static_cast<unsigned>(day)}};
    // The calendar library knows the month lengths, so 29 February is accepted for 2024 and
    // refused for 2023.
    if (!ymd.ok()) return std::nullopt;
    return chr::sys_days(ymd).time_since_epoch().count() + kDaysBeforeUnixEpoch;
}

// The division drops the time of day; subtracting the epoch constant moves the day count to the
// 1970 base that chrono uses.
chr::year_month_day CivilFromTicks(std::int64_t ticks) {
    const auto days = ticks / TimeSpan::TicksPerDay - kDaysBeforeUnixEpoch;
    return chr::year_month_day{chr::sys_days{chr::days{days}}};
}

// Gives null for a part out of range instead of carrying it over: hour 24 and second 60 are both
// refused. The fraction must be less than one second.
std::optional<std::int64_t> TicksFromParts(int year, int month, int day, int hour, int minute, int second,
                                           std::int64_t fractionTicks) {
    auto days = DaysFromCivil(year, month, day);
    if (!days) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (fractionTicks < 0 || fractionTicks >= TimeSpan::TicksPerSecond) return std::nullopt;
    return *days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + fractionTicks;
}

// The width counts digits without the sign, and longer values are not cut: -5 at width 2 gives
// "-05", 123 at width 2 gives "123".
std::string Pad(std::int64_t value, int width) {
    std::string s = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return value < 0 ? "-" + s : s;
}

// The sign comes from the whole offset, so minus 30 minutes keeps it although its hour is 0. For
// minus 5 hours 30 minutes, width 1 gives "-5", width 2 "-05" and width 3 "-05:30".
std::string OffsetText(TimeSpan offset, int width) {
    const std::int64_t total = offset.Ticks() / TimeSpan::TicksPerMinute;
    const std::int64_t a = total < 0 ? -total : total;
    std::string s = total < 0 ? "-" : "+";
    if (width == 1) return s + std::to_string(a / 60);
    s += Pad(a / 60, 2);
    if (width >= 3) s += ":" + Pad(a % 60, 2);
    return s;
}

// A cursor over the text being parsed.
struct Reader {
    std::string_view s;
    std::size_t i = 0;

    bool AtEnd() const { return i >= s.size(); }
    // The zero character stands for the end of the text, so Take and TakeSpaces need no end check
    // of their own.
    char Peek() const { return AtEnd() ? '\0' : s[i]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++i;
        return true;
    }
    bool TakeSpaces() {
        std::size_t start = i;
        while (Peek() == ' ') ++i;
        return i > start;
    }
    // Between minDigits and maxDigits decimal digits.
    std::optional<int> Number(int minDigits, int maxDigits) {
        int value = 0, n = 0;
        // Stops at maxDigits and leaves further digits unread: a four-digit year read from "20245"
        // yields 2024, and the leftover 5 fails the caller's next check. The cursor is not moved
        // back on failure, since the parsers then give up altogether.
        while (n < maxDigits && !AtEnd() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            value = value * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        if (n < minDigits) return std::nullopt;
        return value;
    }
    // One or more digits after a decimal point, as ticks; digits past the seventh are dropped.
    std::optional<std::int64_t> Fraction() {
        std::int64_t ticks = 0;
        int n = 0;
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            // Later digits are still consumed, so the cursor ends after the whole fraction.
            if (n < 7) ticks = ticks * 10 + (s[i] - '0');
            ++n;
            ++i;
        }
        if (n == 0) return std::nullopt;
        // Scales short fractions up to seven digits: "5" becomes 5000000 ticks, half a second.
        for (int k = n; k < 7; ++k) ticks *= 10;
        return ticks;
    }
    std::string_view Letters() {
        std::size_t start = i;
        while (!AtEnd() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
        return s.substr(start, i - start);
    }
};

// Lengths must match, so a full "Monday" does not pass for "Mon". The casts matter because tolower
// is undefined for negative char values.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(a[k])) != std::tolower(static_cast<unsigned char>(b[k])))
            return false;
    return true;
}

// The parsers check mostly digit counts and leave the ranges to this step. The offset is stored
// beside the clock reading, not applied to it.
std::optional<ParsedDateTime> Finish(int y, int mo, int d, int h, int mi, int sec, std::int64_t frac,
                                       std::optional<TimeSpan> offset) {
    auto ticks = TicksFromParts(y, mo, d, h, mi, sec, frac);
    if (!ticks) return std::nullopt;
    return ParsedDateTime{DateTime(*ticks), offset};
}

// yyyy-MM-dd[(T| )HH:mm[:ss[.f]]][Z|+hh[:mm]]
std::optional<ParsedDateTime> ParseIso(Reader r) {
    auto y = r.Number(4, 4);
    if (!y || !r.Take('-')) return std::nullopt;
    auto mo = r.Number(2, 2);
    if (!mo || !r.Take('-')) return std::nullopt;
    auto d = r.Number(2, 2);
    if (!d) return std::nullopt;
    int h = 0, mi = 0, sec = 0;
    std::int64_t frac = 0;
    std::optional<TimeSpan> offset;
    // A date alone means midnight with no offset; a zone is looked for only after a time.
    if (!r.AtEnd()) {
        if (!r.Take('T') && !r.Take('t') && !r.Take(' ')) return std::nullopt;
        auto hh = r.Number(2, 2);
        if (!hh || !r.Take(':')) return std::nullopt;
        auto mm = r.Number(2, 2);
        if (!mm) return std::nullopt;
        h = *hh;
        mi = *mm;
        if (r.Take(':')) {
            auto ss = r.Number(2, 2);
            if (!ss) return std::nullopt;
            sec = *ss;
            if (r.Take('.') || r.Take(',')) {
                auto f = r.Fraction();
                if (!f) return std::nullopt;
                frac = *f;
            }
        }
        if (r.Take('Z') || r.Take('z')) {
            // A zero offset, which differs from none: Parse converts the first to local time and
            // returns a clock without an offset as read.
            offset = TimeSpan();
        } else if (r.Peek() == '+' || r.Peek() == '-') {
            const bool negative = r.Peek() == '-';
            ++r.i;
            auto oh = r.Number(2, 2);
            if (!oh) return std::nullopt;
            int om = 0;
            if (!r.AtEnd()) {
                // The colon is optional, so "+0330" and "+03:30" read alike, and "+03" leaves the
                // minutes at 0.
                r.Take(':');
                auto m = r.Number(2, 2);
                if (!m) return std::nullopt;
                om = *m;
            }
            // Offsets run up to 14:00 in either direction; 14:01 is refused.
            if (*oh > 14 || om > 59 || (*oh == 14 && om != 0)) return std::nullopt;
            TimeSpan o(*oh, om, 0);
            // The sign applies to hours and minutes together: "-03:30" is minus 210 minutes.
            offset = negative ? -o : o;
        }
    }
    if (!r.AtEnd()) return std::nullopt;
    return Finish(*y, *mo, *d, h, mi, sec, frac, offset);
}

// M/d/yyyy[ H:mm[:ss[.f]]][ AM|PM]
std::optional<ParsedDateTime> ParseUs(Reader r) {
    auto mo = r.Number(1, 2);
    if (!mo || !r.Take('/')) return std::nullopt;
    auto d = r.Number(1, 2);
    if (!d || !r.Take('/')) return std::nullopt;
    auto y = r.Number(4, 4);
    if (!y) return std::nullopt;
    int h = 0, mi = 0, sec = 0;
    std::int64_t frac = 0;
    bool hasTime = false;
    // The spaces may lead to a time or straight to a marker, so a digit decides which; a marker
    // without a time is refused below.
    if (r.TakeSpaces() && std::isdigit(static_cast<unsigned char>(r.Peek()))) {
        auto hh = r.Number(1, 2);
        if (!hh || !r.Take(':')) return std::nullopt;
        auto mm = r.Number(2, 2);
        if (!mm) return std::nullopt;
        h = *hh;
        mi = *mm;
        hasTime = true;
        if (r.Take(':')) {
            auto ss = r.Number(2, 2);
            if (!ss) return std::nullopt;
            sec = *ss;
            if (r.Take('.')) {
                auto f = r.Fraction();
                if (!f) return std::nullopt;
                frac = *f;
            }
        }
        r.TakeSpaces();
    }
    if (!r.AtEnd()) {
        std::string_view marker = r.Letters();
        const bool am = EqualsNoCase(marker, "AM"), pm = EqualsNoCase(marker, "PM");
        if (!hasTime || (!am && !pm) || h < 1 || h > 12) return std::nullopt;
        // On the 12-hour clock 12 counts as 0 before the afternoon is added: 12 AM gives 0, 12 PM
        // gives 12 and 3 PM gives 15.
        h = (h % 12) + (pm ? 12 : 0);
    }
    if (!r.AtEnd()) return std::nullopt;
    return Finish(*y, *mo, *d, h, mi, sec, frac, std::nullopt);
}

// ddd, dd MMM yyyy HH:mm:ss GMT
std::optional<ParsedDateTime> ParseHttp(Reader r) {
    std::string_view dayName = r.Letters();
    int weekday = -1;
    for (int k = 0; k < 7; ++k)
        if (EqualsNoCase(dayName, std::string_view(kDayNames[static_cast<std::size_t>(k)]).substr(0, 3)))
            weekday = k;
    if (weekday < 0 || !r.Take(',') || !r.TakeSpaces()) return std::nullopt;
    auto d = r.Number(1, 2);
    if (!d || !r.TakeSpaces()) return std::nullopt;
    std::string_view monthName = r.Letters();
    int month = 0;
    for (int k = 0; k < 12; ++k)
        if (EqualsNoCase(monthName, std::string_view(kMonthNames[static_cast<std::size_t>(k)]).substr(0, 3)))
            month = k + 1;
    if (month == 0 || !r.TakeSpaces()) return std::nullopt;
    auto y = r.Number(4, 4);
    if (!y || !r.TakeSpaces()) return std::nullopt;
    auto h = r.Number(2, 2);
    if (!h || !r.Take(':')) return std::nullopt;
    auto mi = r.Number(2, 2);
    if (!mi || !r.Take(':')) return std::nullopt;
    auto sec = r.Number(2, 2);
    if (!sec || !r.TakeSpaces()) return std::nullopt;
    std::string_view zone = r.Letters();
    if ((!EqualsNoCase(zone, "GMT") && !EqualsNoCase(zone, "UTC")) || !r.AtEnd()) return std::nullopt;
    auto parsed = Finish(*y, month, *d, *h, *mi, *sec, 0, TimeSpan());
    // The named weekday must agree with the date: 1 January 1970 is accepted with "Thu" and
    // refused with "Fri".
    if (!parsed || static_cast<int>(parsed->clock.DayOfWeek()) != weekday) return std::nullopt;
    return parsed;
}

// An empty result means the letter is unknown. Quoted pieces are copied literally, so the Z of 'u'
// and the GMT of 'r' do not shift the clock; a UTC reading needs ToUniversalTime first. Each
// pattern is longer than one character, so ToString calls itself only once to expand it.
std::string_view StandardPattern(char c) {
    switch (c) {
        case 'G': return "MM/dd/yyyy HH:mm:ss";
        case 'g': return "MM/dd/yyyy HH:mm";
        case 'd': return "MM/dd/yyyy";
        case 'D': return "dddd, dd MMMM yyyy";
        case 'T': return "HH:mm:ss";
        case 't': return "HH:mm";
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 'o':
        case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'R':
        case 'r': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        default: return {};
    }
}
}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double value) { return FromDouble(value, TicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double value) { return FromDouble(value, TicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double value) { return FromDouble(value, TicksPerMinute); }
TimeSpan TimeSpan::FromHours(double value) { return FromDouble(value, TicksPerHour); }
TimeSpan TimeSpan::FromDays(double value) { return FromDouble(value, TicksPerDay); }

// Days appear only from one full day on, and the fraction only when it is not zero, then with
// seven digits. A span of 1.5 seconds prints "00:00:01.5000000" and minus 90 seconds "-00:01:30".
std::string TimeSpan::ToString() const {
    std::string s = ticks_ < 0 ? "-" : "";
    // Built from unsigned magnitudes so the most negative span still prints.
    const std::uint64_t a = ticks_ < 0 ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    const auto perDay = static_cast<std::uint64_t>(TicksPerDay);
    if (a >= perDay) s += std::to_string(a / perDay) + ".";
    const auto rest = static_cast<std::int64_t>(a % perDay);
    s += Pad(rest / TicksPerHour, 2) + ":" + Pad(rest / TicksPerMinute % 60, 2) + ":" + Pad(rest / TicksPerSecond % 60, 2);
    if (rest % TicksPerSecond != 0) s += "." + Pad(rest % TicksPerSecond, 7);
    return s;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    auto value = FromParts(year, month, day, hour, minute, second, millisecond, kind);
    // Invalid parts bring a warning, not an exception, and ticks_ is not assigned here. A caller
    // that must detect bad input uses FromParts, which returns null.
    if (!value) {
        Debug::LogWarning(Format("DateTime: {0}-{1}-{2} {3}:{4}:{5}.{6} is not a valid date and time", year, month,
                                 day, hour, minute, second, millisecond));
        return;
    }
    ticks_ = value->ticks_;
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    if (millisecond < 0 || millisecond > 999) return std::nullopt;
    auto ticks = TicksFromParts(year, month, day, hour, minute, second, millisecond * TimeSpan::TicksPerMillisecond);
    if (!ticks) return std::nullopt;
    return DateTime(*ticks, kind);
}

bool DateTime::IsLeapYear(int year) { return chr::year{year}.is_leap(); }

// A month outside 1 to 12 gives 0 days. February gives 29 for 2024 and 28 for 2023.
int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    const chr::year_month_day_last last{chr::year{year}, chr::month_day_last{chr::month{static_cast<unsigned>(month)}}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

int DateTime::Year() const { return static_cast<int>(CivilFromTicks(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilFromTicks(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilFromTicks(ticks_).day())); }

// Subtracts the day number of 1 January and adds 1, so that day itself is 1 and 31 December 2024
// is 366. The unchecked dereference relies on Year() lying in 1 to 9999.
int DateTime::DayOfYear() const {
    const auto days = ticks_ / TimeSpan::TicksPerDay;
    return static_cast<int>(days - *DaysFromCivil(Year(), 1, 1)) + 1;
}

// Sunday is 0, hence the added 1: day 0 gives 1, and 1970-01-01, day 719162, gives 4, a Thursday.
DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compares against the room left before adding, so the sum itself cannot overflow. This relies
    // on ticks_ lying between 0 and MaxTicks.
    if ((ticks > 0 && ticks > MaxTicks - ticks_) || (ticks < 0 && ticks < -ticks_)) {
        Debug::LogWarning(Format("DateTime: {0} + {1} ticks is outside the calendar; clamped", TicksText(), ticks));
        return DateTime(ticks > 0 ? MaxTicks : 0, kind_);
    }
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddMonths(int months) const {
    const auto ymd = CivilFromTicks(ticks_);
    // Counts months from year 0 with January as 0, in 64 bits so that a large argument cannot
    // overflow. 31 January 2024 plus 1 gives 24289, which splits into year 2024 and month 2.
    const std::int64_t index = static_cast<int>(ymd.year()) * 12LL + (static_cast<unsigned>(ymd.month()) - 1) + months;
    // Division truncates towards zero, so negative counts are shifted to round down: -1 gives year
    // -1, not 0.
    const std::int64_t year = index >= 0 ? index / 12 : (index - 11) / 12;
    if (year < 1 || year > 9999) {
        Debug::LogWarning(Format("DateTime: adding {0} months leaves the calendar; clamped", months));
        return DateTime(year < 1 ? 0 : MaxTicks, kind_);
    }
    const int month = static_cast<int>(index - year * 12) + 1;
    // A day the target month lacks becomes its last day: 31 January 2024 plus one month is 29
    // February. The time of day is kept.
    const int day = std::min(static_cast<int>(static_cast<unsigned>(ymd.day())), DaysInMonth(static_cast<int>(year), month));
    return DateTime(*DaysFromCivil(static_cast<int>(year), month, day) * TimeSpan::TicksPerDay + TimeOfDay().Ticks(),
                    kind_);
}

DateTime DateTime::ToUniversalTime() const {
    // Any kind other than Utc is treated as local time. The offset is asked for without a date, so
    // it does not depend on the one being converted.
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(ticks_ - WallClock::UtcOffset().Ticks(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ticks_ + WallClock::UtcOffset().Ticks(), DateTimeKind::Local);
}

std::string DateTime::ToString() const { return ToString("G"); }

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) return ToString("G");
    if (format.size() == 1) {
        std::string_view pattern = StandardPattern(format[0]);
        if (pattern.empty()) {
            Debug::LogWarning(Format("DateTime: unknown format \"{0}\"; written in the default form", format));
            return ToString("G");
        }
        return ToString(pattern);
    }
    // The percent sign lets a single letter be a custom pattern: "d" is the short date, while "%d"
    // is the day number alone.
    if (format.size() == 2 && format[0] == '%') format.remove_prefix(1);

    const auto ymd = CivilFromTicks(ticks_);
    const int year = static_cast<int>(ymd.year());
    const int month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    const int hour = Hour();
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;

    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '\'' || c == '"') {
            const std::size_t end = format.find(c, i + 1);
            // A quote that is never closed takes the rest of the format as literal text.
            const std::size_t stop = end == std::string_view::npos ? format.size() : end;
            out.append(format.substr(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        if (c == '\\') {
            // The next character is copied as it is; a backslash at the very end writes nothing.
            if (i + 1 < format.size()) out += format[i + 1];
            i += 2;
            continue;
        }
        // The length of a run of equal letters selects the form, so a run is handled as one unit.
        std::size_t n = 1;
        while (i + n < format.size() && format[i + n] == c) ++n;
        const int count = static_cast<int>(n);
        switch (c) {
            case 'y':
                // One or two letters keep the last two digits of the year: 2005 gives "5" for y
                // and "05" for yy. Longer runs pad the full year.
                out += count <= 2 ? Pad(year % 100, count) : Pad(year, count);
                break;
            case 'M':
                if (count <= 2) out += Pad(month, count);
                else if (count == 3) out += std::string_view(kMonthNames[static_cast<std::size_t>(month - 1)]).substr(0, 3);
                else out += kMonthNames[static_cast<std::size_t>(month - 1)];
                break;
            case 'd': {
                const auto dow = static_cast<std::size_t>(DayOfWeek());
                if (count <= 2) out += Pad(day, count);
                else if (count == 3) out += std::string_view(kDayNames[dow]).substr(0, 3);
                else out += kDayNames[dow];
                break;
            }
            case 'H': out += Pad(hour, std::min(count, 2)); break;
            case 'h': out += Pad(hour12, std::min(count, 2)); break;
            case 'm': out += Pad(Minute(), std::min(count, 2)); break;
            case 's': out += Pad(Second(), std::min(count, 2)); break;
            case 'f': {
                const int digits = std::min(count, 7);
                std::int64_t frac = ticks_ % TimeSpan::TicksPerSecond;
                // Cuts digits instead of rounding, so a fraction never spills into the next
                // second: 1239999 ticks with fff gives "123".
                for (int k = digits; k < 7; ++k) frac /= 10;
                out += Pad(frac, digits);
                break;
            }
            case 't': out += count == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM"); break;
            case 'K':
                // Utc writes Z and Local the offset; another kind writes nothing.
                if (kind_ == DateTimeKind::Utc) out += "Z";
                else if (kind_ == DateTimeKind::Local) out += OffsetText(WallClock::UtcOffset(), 3);
                break;
            // Unlike K, this writes the wall clock's offset whatever the kind is.
            case 'z': out += OffsetText(WallClock::UtcOffset(), std::min(count, 3)); break;
            // Separators and letters without a meaning are copied, the whole run at once.
            default: out.append(n, c); break;
        }
        i += n;
    }
    return out;
}

std::optional<ParsedDateTime> DateTime::ParseWithOffset(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    Reader r{text};
    // A leading letter can only be a weekday name, and a dash in fifth place follows a four-digit
    // year; everything else is tried as month/day/year. The size check guards the index.
    if (std::isalpha(static_cast<unsigned char>(text.front()))) return ParseHttp(r);
    if (text.size() > 4 && text[4] == '-') return ParseIso(r);
    return ParseUs(r);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    auto parsed = ParseWithOffset(text);
    if (!parsed) return std::nullopt;
    if (!parsed->offset) return parsed->clock;
    // Subtracting the offset gives UTC: 12:00 at +03:00 is 09:00. Near the calendar's ends this
    // can fall outside it, as with 0001-01-01T00:00+01:00, and the result is then null.
    const std::int64_t utc = parsed->clock.Ticks() - parsed->offset->Ticks();
    if (utc < 0 || utc > MaxTicks) return std::nullopt;
    return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
}

// On failure result keeps its earlier value.
bool DateTime::TryParse(std::string_view text, DateTime& result) {
    auto parsed = Parse(text);
    if (!parsed) return false;
    result = *parsed;
    return true;
}

std::optional<DateTime> DateTime::FromTicksText(const std::string& text, DateTimeKind kind) {
    // The largest 64-bit value has 19 digits, so longer text is refused even if it only has
    // leading zeros.
    if (text.empty() || text.size() > 19) return std::nullopt;
    // Checked by hand because from_chars would accept a leading minus sign.
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::int64_t ticks = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // Nineteen digits can still exceed 64 bits, which from_chars reports in ec, or lie beyond the
    // last calendar tick.
    if (ec != std::errc() || end != text.data() + text.size() || ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks, kind);
}

}  // namespace engine
