/*
 * Fans each log line out to stderr and then to the registered sinks, all held in one shared state.
 * LogCapture is itself such a sink, registered for as long as it lives.
 */
#include "engine/Debug.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {
struct SinkEntry {
    int id;
    Debug::Sink sink;
};
struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool echo = true;
};
LogState& State() {
    // Built on first use, so logging from another file's static initializer finds it ready.
    static LogState state;
    return state;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        default: return "";
    }
}
}  // namespace

void Debug::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // The view need not end in a null, so its size is passed as the precision.
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    if (s.sinks.empty()) return;
    LogLine line{level, std::string(text)};
    // A sink may remove itself while called: iterate over a copy.
    auto sinks = s.sinks;
    // A sink added during this loop first sees the next line.
    for (auto& e : sinks) e.sink(line);
}

int Debug::AddSink(Sink sink) {
    auto& s = State();
    int id = s.nextId++;
    s.sinks.push_back({id, std::move(sink)});
    return id;
}

void Debug::RemoveSink(int id) {
    auto& v = State().sinks;
    std::erase_if(v, [id](const SinkEntry& e) { return e.id == id; });
}

void Debug::SetEcho(bool on) { State().echo = on; }
bool Debug::Echo() { return State().echo; }

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor must unregister it.
    id_ = Debug::AddSink([this](const LogLine& l) { lines_.push_back(l); });
}
LogCapture::~LogCapture() { Debug::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts matching lines, not occurrences.
std::size_t LogCapture::Count(std::string_view text) const {
    std::size_t n = 0;
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
