/*
 * Writes a date-time as text with a UTC offset, and reads such text back by way of UTC into local
 * time.
 */
#include "engine/StoredTime.h"

#include "engine/WallClock.h"

namespace engine {

std::string ToStoredText(const DateTime& value) {
    if (value.Kind() == DateTimeKind::Utc) return value.ToString("yyyy-MM-ddTHH:mm:ss") + "+00:00";
    return value.ToString("yyyy-MM-ddTHH:mm:ss") + WallClock::Now().ToString("zzz");
}

std::optional<DateTime> FromStoredText(std::string_view text) {
    auto parsed = DateTime::ParseWithOffset(text);
    if (!parsed) return std::nullopt;
    if (!parsed->offset) return DateTime::SpecifyKind(parsed->clock, DateTimeKind::Local);
    // Clock time minus offset is UTC: 09:30 at +08:00 becomes 01:30.
    DateTime utc = DateTime::SpecifyKind(parsed->clock.AddTicks(-parsed->offset->Ticks()), DateTimeKind::Utc);
    return utc.ToLocalTime();
}

}  // namespace engine
