#pragma once
// The wall clock: calendar time and the local zone as the game sees them.
//   Machine: the system clock plus any skew from Set/Advance, in the machine's zone (the window).
//   Manual: starts at the machine's time and moves only by Tick (the main loop's unscaled frame
//           time), Set and Advance, so headless runs repeat exactly.
// The local zone is a fixed UTC offset. SetUtcOffset (or setting a time whose text names a zone)
// replaces the machine's offset until ResetForTests.
#include <string_view>

#include "engine/DateTime.h"

namespace engine {

enum class WallClockMode { Machine, Manual };

class WallClock {
public:
    static WallClockMode Mode();
    // Switching keeps the current time: a manual clock starts where the clock reads now.
    static void SetMode(WallClockMode mode);

    static DateTime Now();     // Kind Local
    static DateTime UtcNow();  // Kind Utc
    static DateTime Today();   // local midnight, Kind Local

    static TimeSpan UtcOffset();
    static void SetUtcOffset(TimeSpan offset);

    // A Utc value is taken as it is; Local and Unspecified values are local time in the current zone.
    static void Set(DateTime value);
    // Any form DateTime::Parse reads; a text with a zone also makes that zone the local one.
    // Returns false (and changes nothing) for text it cannot read.
    static bool Set(std::string_view text);
    static void Advance(TimeSpan span);
    // Unscaled seconds of the last frame; only a manual clock moves. Negative steps are ignored.
    static void Tick(double unscaledSeconds);

    // Machine mode, no skew, the machine's zone.
    static void ResetForTests();
};

}  // namespace engine
