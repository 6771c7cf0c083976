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
    // The window writes its last frame here (with --frames, after that many frames).
    std::string screenshot;

    bool NetworkOn() const { return network.value_or(!headless); }
};

struct ParseResult {
    std::optional<Options> options;  // empty on an error (or on --help)
    std::string error;
    bool help = false;
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();
// One line per given option that nothing acts on yet.
std::vector<std::string> NoticesFor(const Options& options);

}  // namespace app
