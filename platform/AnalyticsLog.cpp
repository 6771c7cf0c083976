#include "platform/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/WallClock.h"

namespace platform {
namespace {

constexpr const char* kFileName = "/analytics.jsonl";

struct LogState {
    std::vector<nlohmann::ordered_json> all;
    std::size_t taken = 0;
};

LogState& State() {
    static LogState s;
    return s;
}

bool WriteAll(int fd, const std::string& text);

// The file stays open between lines: opening and closing it for every event cost more than the
// event itself. It is opened again when the data folder changes or the file was deleted, so each
// line still lands in the file now at the path. Lines of one frame go out in one write at the
// frame's end (or before the file is closed): a write per line cost more than the line.
struct OpenFile {
    std::string path;
    int fd = -1;
    std::string held;  // lines for fd not written yet
    void Flush() {
        if (held.empty()) return;
        std::string text;
        text.swap(held);
        if (fd >= 0 && !WriteAll(fd, text)) Close();
    }
    void Close() {
        Flush();
        if (fd >= 0) ::close(fd);
        fd = -1;
        path.clear();
    }
    ~OpenFile() { Close(); }
};

OpenFile& File() {
    static OpenFile f;
    return f;
}

// The open file when it is still the one at the path.
int OpenFileAt(const std::string& path) {
    OpenFile& f = File();
    if (f.fd < 0 || f.path != path) return -1;
    // Lines held for the frame's end: the file was found in place for the first of them.
    if (!f.held.empty()) return f.fd;
    struct stat st {};
    if (::fstat(f.fd, &st) == 0 && st.st_nlink > 0) return f.fd;
    return -1;
}

int FileFor(const std::string& path) {
    OpenFile& f = File();
    if (const int fd = OpenFileAt(path); fd >= 0) return fd;
    f.Close();
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    f.fd = fd;
    f.path = path;
    return fd;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the held lines at the frame's end, and at the next frame's start those of the frame's
// destroys and scene loads, which come after the end-of-frame systems.
void HoldUntilFrameEnd() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::Engine::AddSystem(engine::EnginePhase::EndOfFrame, [] { File().Flush(); }, 1000);
    engine::Engine::AddSystem(engine::EnginePhase::EarlyUpdate, [] { File().Flush(); }, -1000);
}

}  // namespace

std::string AnalyticsLog::Path() { return engine::Application::persistentDataPath() + kFileName; }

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
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text += '\n';
    State().all.push_back(std::move(line));
    // The file still open at the configured path proves the folder exists: only a first line, a
    // changed folder or a deleted file pays for the folder's creation.
    int fd = OpenFileAt(engine::Application::configuredDataPath() + kFileName);
    if (fd < 0) fd = FileFor(Path());
    if (fd < 0) {
        engine::Debug::LogWarning("AnalyticsLog: cannot append to " + Path());
        return;
    }
    // Whole lines only, as the stream's close did: a reader never sees half a line.
    OpenFile& f = File();
    f.held += text;
    if (engine::Engine::InFrame()) {
        HoldUntilFrameEnd();
        return;
    }
    f.Flush();
}

void AnalyticsLog::Flush() { File().Flush(); }

std::vector<nlohmann::ordered_json> AnalyticsLog::TakeLines() {
    auto& s = State();
    std::vector<nlohmann::ordered_json> out(s.all.begin() + static_cast<std::ptrdiff_t>(s.taken), s.all.end());
    s.taken = s.all.size();
    return out;
}

std::vector<nlohmann::ordered_json> AnalyticsLog::AllLines() { return State().all; }

void AnalyticsLog::ResetForTests() {
    State() = LogState{};
    File().Close();
}

}  // namespace platform
