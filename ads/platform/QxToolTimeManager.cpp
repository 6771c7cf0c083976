/*
 * Keeps a reference time and moves it on with unscaled engine time, so later changes to the device
 * clock do not shift it. The reference starts as device time; Awake starts Query, which sends a
 * request to each accepted source per pass until one reply's Date header is taken by TakeReply.
 * That sets the detected flag, which ends the query and lets the day comparison work. All of this
 * lives in one static State shared by the static methods and the object. GetDay, SetDay and
 * GetDayState work apart from it, on a stored date and the device's calendar.
 */
#include "ads/platform/QxToolTimeManager.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>

#include "ads/platform/CallActivity.h"
#include "ads/platform/ZqPrefsCache.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/StoredTime.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "platform/http/HttpClient.h"

namespace ZQTOOL {

namespace {

constexpr const char* kQueryTag = "QxToolTimeManager.Query";

struct State {
    // Set by EnsureStart, so the first device time is taken once and not again until a reset.
    bool started = false;
    engine::DateTime datetimeStart;   // local time
    double realAtStart = 0;           // real seconds since start-up when datetimeStart was taken
    // Empty means not yet read; hasDetectDateTime then fills it from the debug-menu flag.
    std::optional<bool> detected;     // _hasDetectDateTime with its initial-value state
    TimeSources sources;
    int passes = 0;
    int sent = 0;
    std::uint64_t generation = 0;     // replies of requests sent before a reset are dropped
};

State& S() {
    static State s;
    return s;
}

double RealNow() { return engine::Time::unscaledTimeAsDouble(); }

// Entry points call this freely; call_once keeps the reset hook from being registered more than
// once.
void HookResetOnce() {
    static std::once_flag once;
    std::call_once(once, [] { engine::Engine::AddResetHook([] { QxToolTimeManager::ResetState(); }); });
}

void EnsureStart() {
    HookResetOnce();
    State& s = S();
    if (s.started) return;
    s.started = true;
    // The clock reading and the real time belong together: changing one without the other would
    // shift every later NetNow.
    s.datetimeStart = engine::WallClock::Now();
    s.realAtStart = RealNow();
}

// The reference time moved on by the real time elapsed since it was taken.
engine::DateTime NetNow() {
    EnsureStart();
    const State& s = S();
    // Taken at 12:00:00 with realAtStart 10, the reference reads 12:01:00 when RealNow is 70. The
    // lower bound of 0 keeps the result from falling before the reference.
    return s.datetimeStart.AddSeconds(std::max(0.0, RealNow() - s.realAtStart));
}

std::string Lower(std::string_view t) {
    std::string out(t);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The host of "scheme://host[:port]/...", without the port; "" when there is none.
std::string HostOf(std::string_view url) {
    auto at = url.find("://");
    if (at == std::string_view::npos) return {};
    std::string_view rest = url.substr(at + 3);
    // Path, query and fragment are cut first, so an "@" or ":" further along the url does not
    // affect the host. With none of them present, the whole rest is kept.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (rest.find('@') != std::string_view::npos) return {};  // no user info in a time source
    // A bracketed IPv6 address contains colons itself, so it is cut at the bracket and not at the
    // port colon: "[::1]:8080" gives "[::1]". A missing bracket gives no host.
    if (!rest.empty() && rest.front() == '[') {
        auto close = rest.find(']');
        return close == std::string_view::npos ? std::string() : Lower(rest.substr(0, close + 1));
    }
    return Lower(rest.substr(0, rest.find(':')));
}

std::string PublisherUrl(const std::string& host) {
    if (host.empty()) return {};
    return "https://" + host + "/getTime";
}

// Only a UTC value is converted; any other kind passes through unchanged and is taken as local.
engine::DateTime ToLocal(const engine::DateTime& d) {
    return d.Kind() == engine::DateTimeKind::Utc ? d.ToLocalTime() : d;
}

}  // namespace

void QxToolTimeManager::SetSources(TimeSources sources) {
    HookResetOnce();
    S().sources = std::move(sources);
    // This loop only warns. The refused url stays in the settings, and DateUrls filters it out
    // again on each pass.
    for (const std::string& url : {PublisherUrl(S().sources.publisherHost), PublisherUrl(S().sources.overseasHost),
                                   S().sources.publicSiteUrl})
        if (!url.empty() && !IsAcceptedUrl(url))
            engine::Debug::LogWarning("QxToolTimeManager: time source " + platform::HttpClient::LoggableUrl(url) +
                                      " is not https; it is skipped");
}

// The reference points into the shared state, so its contents change with SetSources and
// ResetState.
const TimeSources& QxToolTimeManager::Sources() { return S().sources; }

bool QxToolTimeManager::IsAcceptedUrl(std::string_view url) {
    if (HostOf(url).empty()) return false;  // no host, or user info
    // The client's own rule, which its redirects follow too: a plain-http Date header can be
    // forged on the way, so only the machine itself is trusted over http.
    return platform::HttpClient::IsAcceptedUrl(url);
}

std::vector<std::string> QxToolTimeManager::DateUrls() {
    std::vector<std::string> out;
    for (const std::string& url : {PublisherUrl(S().sources.publisherHost), PublisherUrl(S().sources.overseasHost),
                                   S().sources.publicSiteUrl})
        if (!url.empty() && IsAcceptedUrl(url)) out.push_back(url);
    return out;
}

bool QxToolTimeManager::hasDetectDateTime() {
    HookResetOnce();
    State& s = S();
    // The flag is read once and then held, so a later change of the debug menu has no effect here
    // until a reset. When it reads true, Query ends without sending anything and the reference
    // stays at device time.
    if (!s.detected) s.detected = CallActivity::DebugMenu();
    return *s.detected;
}

// Setting true ends a running Query at its next check and leaves the reference time alone. Setting
// false does not restart a finished Query; GetDateTimeFromNet does, and it takes the device's time
// again first.
void QxToolTimeManager::setHasDetectDateTime(bool value) {
    HookResetOnce();
    S().detected = value;
}

engine::DateTime QxToolTimeManager::datetimeStart() {
    EnsureStart();
    return S().datetimeStart;
}

bool QxToolTimeManager::TryGetTimeNow(engine::DateTime& out) {
    // The output is filled even when the result is false, so callers must check the result before
    // treating it as network time.
    out = NetNow();
    return hasDetectDateTime();
}

bool QxToolTimeManager::GetDateTimeDay(const engine::DateTime& day, int valueDay) {
    if (!hasDetectDateTime()) {
        GameLog::Log("未获取到网络时间");
        return false;
    }
    const engine::DateTime given = ToLocal(day).Date();
    // Both sides are cut to their dates first, so 23:50 on the 1st and 00:10 on the 2nd differ by
    // one day. A later given day yields a negative number.
    const int diff = (NetNow().Date() - given).Days();
    GameLog::Log(given.ToString("d") + ":相差天数：" + std::to_string(diff));
    return diff >= valueDay;
}

engine::DateTime QxToolTimeManager::DayTime(const std::string& prefName, const std::string& prefValue) {
    // all_of is true for an empty range, so "" counts as blank and means read.
    const bool blank = std::all_of(prefValue.begin(), prefValue.end(),
                                   [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    if (blank) {
        auto stored = engine::FromStoredText(ZqPrefsCache::GetStr(prefName, ""));
        return stored ? *stored : engine::DateTime::MinValue();
    }
    // Dates are kept in the one stored form; a value that reads as no date is kept as given and
    // reads back as absent.
    std::string text = prefValue;
    if (!engine::FromStoredText(prefValue))
        if (auto parsed = engine::DateTime::Parse(prefValue)) text = engine::ToStoredText(*parsed);
    ZqPrefsCache::SetStr(prefName, text);
    // The result after a write is the reference time, not the date just stored.
    return datetimeStart();
}

engine::DateTime QxToolTimeManager::GetDay() {
    const engine::DateTime today = engine::WallClock::Today();
    // Today is just the fallback for this read; nothing is stored, so a later GetDayState still
    // sees the day as new.
    const std::string text = ZqPrefsCache::GetStr(kUpdateTimeKey, engine::ToStoredText(today));
    GameLog::Log(text);
    auto parsed = engine::FromStoredText(text);
    if (!parsed) return engine::DateTime::MinValue();
    GameLog::Log(parsed->ToString("d"));
    return *parsed;
}

void QxToolTimeManager::SetDay(const engine::DateTime& day) {
    // The conversion comes before the cut to a date: 20:00 UTC is already the next day in a UTC+8
    // zone.
    ZqPrefsCache::SetStr(kUpdateTimeKey, engine::ToStoredText(ToLocal(day).Date()));
}

bool QxToolTimeManager::GetDayState() {
    const engine::DateTime today = engine::WallClock::Today();
    const std::string text = ZqPrefsCache::GetStr(kUpdateTimeKey, "");
    // The stored day is compared for equality, so a day later than today also counts as new and is
    // overwritten. Unreadable text is handled the same way.
    if (!text.empty())
        if (auto stored = engine::FromStoredText(text); stored && stored->Date() == today.Date()) return true;
    ZqPrefsCache::SetStr(kUpdateTimeKey, engine::ToStoredText(today));
    return false;
}

engine::Routine QxToolTimeManager::ICallBackTimeOne(float seconds, std::function<void()> action) {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (action) action();
}

engine::RoutineHandle QxToolTimeManager::CallBackTimeOne(float seconds, std::function<void()> action) {
    return StartCoroutine(ICallBackTimeOne(seconds, std::move(action)));
}

void QxToolTimeManager::Awake() { GetDateTimeFromNet(); }

void QxToolTimeManager::GetDateTimeFromNet() {
    EnsureStart();
    State& s = S();
    // A detected time must survive repeated calls, so the reference is retaken only while no reply
    // has been accepted.
    if (!s.detected || !*s.detected) {
        // The device's time now, moved on in real time from here.
        s.datetimeStart = engine::WallClock::Now();
        s.realAtStart = RealNow();
    }
    // The tag allows one Query per object; a second call while it runs would otherwise double the
    // requests.
    if (engine::Routines::AnyTagged(this, kQueryTag)) return;
    engine::Routines::Start(this, Query(), kQueryTag);
}

engine::Routine QxToolTimeManager::Query() {
    GameLog::Log("开始查时间");
    // The flag is checked before each pass, so a reply that arrives during the wait stops the loop
    // before more requests go out.
    while (!hasDetectDateTime()) {
        ++S().passes;
        for (const std::string& url : DateUrls()) Request(url);
        co_await engine::WaitForSeconds(kQueryPeriod);
    }
}

void QxToolTimeManager::Request(const std::string& url) {
    ++S().sent;
    platform::HttpRequest req;
    req.method = platform::HttpMethod::Get;
    req.url = url;
    req.timeoutSeconds = DATE_DETECT_TIMEOUT;
    req.headersOnly = true;  // only the Date header is read
    const std::uint64_t generation = S().generation;
    const std::string loggable = platform::HttpClient::LoggableUrl(url);
    // The callback captures values and no object pointer, so it does not depend on this object
    // still existing when the reply comes.
    platform::HttpClient::Send(std::move(req), [generation, loggable](const platform::HttpResponse& r) {
        if (generation != S().generation) return;
        if (!r.Ok()) {
            GameLog::Log(loggable + ": " + r.error);
            return;
        }
        // An error answer can carry a Date header too; it is left unused and the next pass tries
        // again.
        if (r.IsHttpError()) {
            GameLog::Log(loggable + ": HTTP " + std::to_string(r.status));
            return;
        }
        TakeReply(r.Header("Date"));
    });
}

void QxToolTimeManager::TakeReply(const std::string& dateHeader) {
    // Several sources may answer one pass; the first accepted reply wins and later ones leave the
    // reference alone.
    if (hasDetectDateTime()) return;
    // Only a text that names its zone is a server time.
    auto parsed = engine::DateTime::Parse(dateHeader);
    if (!parsed || parsed->Kind() != engine::DateTimeKind::Local) return;
    State& s = S();
    s.datetimeStart = *parsed;
    s.realAtStart = RealNow();
    s.detected = true;
    GameLog::Log("真实时间：" + parsed->ToString("G"));
}

int QxToolTimeManager::QueryPasses() { return S().passes; }
int QxToolTimeManager::RequestsSent() { return S().sent; }

// Everything returns to its defaults, including the sources, so custom ones must be set again. The
// generation survives and grows: a request sent under 3 finds 4 after the reset, and its reply is
// dropped.
void QxToolTimeManager::ResetState() {
    State& s = S();
    const std::uint64_t generation = s.generation + 1;
    s = State{};
    s.generation = generation;
}

}  // namespace ZQTOOL
