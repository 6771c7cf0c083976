#pragma once
// The tool kit's network time and its real-time delayed call.
//
// Network time is taken from the "Date" header of an HTTPS reply, so that day-based rules cannot
// be moved by setting the phone's clock. The time given is the reply's time plus the real time
// elapsed since that reply. Until a reply parses, the query repeats every 6 s (game time) and
// fails quietly (platform log only).
//
// The sources are settings: two publisher hosts (path "/getTime", empty by default and then
// skipped) and a public site's root page. Only https sources are queried; plain http is taken
// only for a loopback host, which cannot be reached from outside the machine. Redirects are
// followed under the same rule, and only the reply's headers are read.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/platform/ZqSingleton.h"
#include "engine/DateTime.h"
#include "engine/Routine.h"

namespace ZQTOOL {

struct TimeSources {
    std::string publisherHost;  // e.g. "cfg.example.cn"; "" skips it
    std::string overseasHost;   // likewise
    std::string publicSiteUrl = "https://www.baidu.com/";
};

class QxToolTimeManager : public MonoSingleton<QxToolTimeManager> {
public:
    static constexpr int DATE_DETECT_TIMEOUT = 5;     // seconds per request
    static constexpr float kQueryPeriod = 6.0f;       // seconds of game time between passes
    static constexpr const char* kUpdateTimeKey = "UPDATETIMEAPK";

    // Settings; take effect at the next pass.
    static void SetSources(TimeSources sources);
    static const TimeSources& Sources();
    // The urls a pass requests, in list order; empty and refused sources are left out.
    static std::vector<std::string> DateUrls();
    // A source url that may be queried: https, or http to a loopback host.
    static bool IsAcceptedUrl(std::string_view url);

    // On first read takes the debug-menu flag; afterwards only a reply sets it.
    static bool hasDetectDateTime();
    static void setHasDetectDateTime(bool value);

    // The network time (device-derived while undetected); returns hasDetectDateTime.
    static bool TryGetTimeNow(engine::DateTime& out);
    // The reference time as it was set (device time at first use, or the reply's time).
    static engine::DateTime datetimeStart();
    // True when the calendar date of the network time minus that of `day` is at least valueDay;
    // false while undetected.
    static bool GetDateTimeDay(const engine::DateTime& day, int valueDay);
    // Blank value: the stored date under the name (earliest date when absent or unreadable).
    // Otherwise stores the value under the name and returns the reference time.
    static engine::DateTime DayTime(const std::string& prefName, const std::string& prefValue);
    // The date under "UPDATETIMEAPK" (today when absent; earliest date when unreadable).
    static engine::DateTime GetDay();
    static void SetDay(const engine::DateTime& day);
    // False on the first call of each calendar day, true on later calls of that day.
    static bool GetDayState();

    // A routine that waits `seconds` of real time (not affected by the time scale) and then
    // calls the action; the caller starts it on this object.
    engine::Routine ICallBackTimeOne(float seconds, std::function<void()> action);
    // Builds that routine and starts it on this object.
    engine::RoutineHandle CallBackTimeOne(float seconds, std::function<void()> action);

    void GetDateTimeFromNet();
    void StartTime() {}
    void Init() {}

    void Awake() override;

    // Passes of the query so far, and requests sent (for the tool kit's panel and tests).
    static int QueryPasses();
    static int RequestsSent();

    // Back to the state at start-up (also done by an engine reset).
    static void ResetState();

private:
    engine::Routine Query();
    void Request(const std::string& url);
    static void TakeReply(const std::string& dateHeader);
};

}  // namespace ZQTOOL
