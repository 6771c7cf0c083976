#pragma once
// Command-line options of the game executable, shared by the window, the plain headless loop and
// the scenario driver.
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class RemoteReadyMode { AfterDelay, Never, Offline };

struct Options {
    bool headless = false;
    bool quiet = false;
    std::string script;
    std::optional<long> frames;
    std::string dataDir;
    std::string scene;
    std::string lang;
    std::optional<unsigned> seed;
    // For the publisher and HTTP stand-ins, started by Game::Start.
    std::string remoteConfig;
    RemoteReadyMode remoteReady = RemoteReadyMode::AfterDelay;
    double remoteReadySeconds = 0.3;
    bool remoteReadyGiven = false;
    std::optional<bool> network;  // unset: off headless
    // The last frame is written here (with --frames, after that many frames): the window's back
    // buffer, or an offscreen render headless.
    std::string screenshot;
    // Headless: where the wall clock starts, ISO 8601 with an offset (the offset is the local zone).
    std::string clock;

    bool NetworkOn() const { return network.value_or(!headless); }
};

struct ParseResult {
    std::optional<Options> options;  // empty on an error (or on --help)
    std::string error;
    bool help = false;
};

// Where the headless wall clock starts without --clock, so runs repeat byte for byte.
inline constexpr const char* kHeadlessClockStart = "2027-01-04T10:00:00+00:00";

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();
// One line per given option that nothing acts on yet.
std::vector<std::string> NoticesFor(const Options& options);

}  // namespace app
