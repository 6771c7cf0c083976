/*
 * Serves the game's calendar time from one process-wide state behind a single mutex. Both modes
 * come down to a count of UTC ticks: Machine adds a skew to the system clock, Manual keeps the
 * count itself, and local time is that count plus an offset. The Locked helpers expect the caller
 * to hold the mutex and must not take it again, because std::mutex is not recursive. Setting,
 * advancing and switching modes all store their result through SetUtcLocked, which picks the field
 * that belongs to the mode.
 */
#include "engine/WallClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <optional>

#include "engine/Debug.h"
#include "engine/Format.h"

namespace engine {
namespace {

struct ClockState {
    std::mutex mutex;
    WallClockMode mode = WallClockMode::Machine;
    std::int64_t skewTicks = 0;      // Machine: added to the system clock
    std::int64_t manualUtcTicks = 0;  // Manual: the clock itself
    double carryTicks = 0;            // Manual: the part of a tick that frame times have not filled yet
    std::optional<TimeSpan> offset;   // set by the game; otherwise the machine's zone
};

ClockState& State() {
    static ClockState state;
    return state;
}

std::int64_t SystemUtcTicks() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // A tick is 100 ns, so a microsecond is 10 of them.
    return DateTime::UnixEpochTicks + std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10;
}

TimeSpan MachineOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return TimeSpan();
    // Seconds east of UTC at this moment, daylight saving included. Nothing is cached, so without
    // a fixed offset local time follows a zone change while the game runs.
    return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

// Kept inside [0, MaxTicks]; b may be any 64-bit value, the smallest one included.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // A sum can overflow only when both values have the same sign, so the sign of b tells which
    // end was passed. Without overflow, 5 + -9 = -4 is clamped to 0.
    if (__builtin_add_overflow(a, b, &sum)) return b < 0 ? 0 : DateTime::MaxTicks;
    return std::clamp<std::int64_t>(sum, 0, DateTime::MaxTicks);
}

// Callers hold the lock; nothing under it logs, since a log sink may read the clock.
std::int64_t UtcTicksLocked(const ClockState& s) {
    return s.mode == WallClockMode::Manual ? s.manualUtcTicks : SystemUtcTicks() + s.skewTicks;
}

TimeSpan OffsetLocked(const ClockState& s) { return s.offset ? *s.offset : MachineOffset(); }

void SetUtcLocked(ClockState& s, std::int64_t utcTicks) {
    utcTicks = DateTime(utcTicks).Ticks();  // kept inside the calendar
    if (s.mode == WallClockMode::Manual) {
        s.manualUtcTicks = utcTicks;
        s.carryTicks = 0;
    } else {
        // If 1000 is wanted while the system reads 400, the skew is 600; when the system reads
        // 450, the clock reads 1050.
        s.skewTicks = utcTicks - SystemUtcTicks();
    }
}
}  // namespace

WallClockMode WallClock::Mode() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.mode;
}

void WallClock::SetMode(WallClockMode mode) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.mode == mode) return;
    // Must be read before s.mode changes; SetUtcLocked then stores the same instant in the new
    // mode's field.
    const std::int64_t now = UtcTicksLocked(s);
    if (mode == WallClockMode::Manual && !s.offset) s.offset = MachineOffset();  // the zone stays put too
    s.mode = mode;
    SetUtcLocked(s, now);
}

DateTime WallClock::UtcNow() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return DateTime(UtcTicksLocked(s), DateTimeKind::Utc);
}

DateTime WallClock::Now() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return DateTime(UtcTicksLocked(s) + OffsetLocked(s).Ticks(), DateTimeKind::Local);
}

DateTime WallClock::Today() { return Now().Date(); }

TimeSpan WallClock::UtcOffset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return OffsetLocked(s);
}

void WallClock::SetUtcOffset(TimeSpan offset) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.offset = offset;
}

void WallClock::Set(DateTime value) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Local 12:00 at an offset of +2 h becomes 10:00 UTC.
    const std::int64_t utc =
        value.Kind() == DateTimeKind::Utc ? value.Ticks() : value.Ticks() - OffsetLocked(s).Ticks();
    SetUtcLocked(s, utc);
}

bool WallClock::Set(std::string_view text) {
    auto parsed = DateTime::ParseWithOffset(text);
    if (!parsed) {
        Debug::LogWarning(Format("WallClock: cannot read the time \"{0}\"", text));
        return false;
    }
    // The inner block releases the mutex before Set(DateTime) takes it again on the same thread.
    if (parsed->offset) {
        {
            auto& s = State();
            std::lock_guard lock(s.mutex);
            s.offset = *parsed->offset;
        }
        Set(DateTime(parsed->clock.Ticks() - parsed->offset->Ticks(), DateTimeKind::Utc));
    } else {
        Set(parsed->clock);
    }
    return true;
}

void WallClock::Advance(TimeSpan span) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    SetUtcLocked(s, SaturatingAdd(UtcTicksLocked(s), span.Ticks()));
}

void WallClock::Tick(double unscaledSeconds) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Written as !(x > 0) so that NaN is turned away along with zero and negative steps.
    if (s.mode != WallClockMode::Manual || !(unscaledSeconds > 0) || std::isinf(unscaledSeconds)) return;
    // Frame times are not whole ticks (1/60 s is 166666.67); the remainder carries to the next frame.
    unscaledSeconds = std::min(unscaledSeconds, 1e11);
    // The cap of 1e11 s keeps the product near 1e18, which fits the 64-bit cast below. Two frames
    // of 1/60 s add 166666 and then 166667 ticks, while the carry goes from about 0.67 to 0.33.
    const double total = unscaledSeconds * static_cast<double>(TimeSpan::TicksPerSecond) + s.carryTicks;
    const double whole = std::floor(total);
    s.carryTicks = total - whole;
    s.manualUtcTicks = SaturatingAdd(s.manualUtcTicks, static_cast<std::int64_t>(whole));
}

void WallClock::ResetForTests() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.mode = WallClockMode::Machine;
    s.skewTicks = 0;
    s.manualUtcTicks = 0;
    s.carryTicks = 0;
    s.offset.reset();
}

}  // namespace engine
