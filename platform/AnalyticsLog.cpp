#include "platform/AnalyticsLog.h"

#include <fstream>

#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/Debug.h"
#include "engine/WallClock.h"

namespace platform {
namespace {

struct LogState {
    std::vector<nlohmann::ordered_json> all;
    std::size_t taken = 0;
};

LogState& State() {
    static LogState s;
    return s;
}

}  // namespace

std::string AnalyticsLog::Path() { return engine::Application::persistentDataPath() + "/analytics.jsonl"; }

double AnalyticsLog::NowSeconds() {
    const auto since = engine::WallClock::UtcNow().Ticks() - engine::DateTime::UnixEpochTicks;
    return static_cast<double>(since) / 10'000'000.0;
}

void AnalyticsLog::Append(nlohmann::ordered_json line) {
    if (!line.is_object()) {
        engine::Debug::LogWarning("AnalyticsLog: an event that is not an object was dropped");
        return;
    }
    if (!line.contains("time")) line["time"] = NowSeconds();
    // Texts from the game may hold broken UTF-8; they are replaced rather than thrown on, so an
    // event can never stop the game.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    State().all.push_back(std::move(line));
    std::ofstream out(Path(), std::ios::app);
    if (!out) {
        engine::Debug::LogWarning("AnalyticsLog: cannot append to " + Path());
        return;
    }
    out << text << '\n';
}

std::vector<nlohmann::ordered_json> AnalyticsLog::TakeLines() {
    auto& s = State();
    std::vector<nlohmann::ordered_json> out(s.all.begin() + static_cast<std::ptrdiff_t>(s.taken), s.all.end());
    s.taken = s.all.size();
    return out;
}

std::vector<nlohmann::ordered_json> AnalyticsLog::AllLines() { return State().all; }

void AnalyticsLog::ResetForTests() { State() = LogState{}; }

}  // namespace platform
