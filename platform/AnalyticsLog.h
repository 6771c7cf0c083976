#pragma once
// The one writer of analytics.jsonl in the data folder, shared by the publisher stand-in and the
// native stand-in: every event is one JSON object on its own line, and the lines of this process
// are also kept in memory for the driver's `analytics` command and for tests.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class AnalyticsLog {
public:
    static std::string Path();
    // Adds "time" (Unix seconds of the wall clock) when the line has none, appends the line to the
    // file and to the memory record. A file that cannot be opened is logged; the event stays in memory.
    // Inside a frame the file gets the line at the frame's end (with the frame's other lines).
    static void Append(nlohmann::ordered_json line);
    // Writes the lines held for the frame's end now.
    static void Flush();
    // Lines appended since the last call.
    static std::vector<nlohmann::ordered_json> TakeLines();
    // Every line of this process (or since ResetForTests).
    static std::vector<nlohmann::ordered_json> AllLines();
    // Seconds since the Unix epoch by the engine's wall clock.
    static double NowSeconds();
    static void ResetForTests();
};

}  // namespace platform
