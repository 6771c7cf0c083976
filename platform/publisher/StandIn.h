#pragma once
// Start-up of the publisher SDK stand-in for one run of the game: the remote configuration (file,
// readiness) and the per-frame work of the SDK (readiness timer on unscaled time, availability and
// banner events).
#include <string>

#include "platform/publisher/Config.h"

namespace publisher {

struct StandInSettings {
    // Empty: IRONVALE_REMOTE_CONFIG when set, else no remote values.
    std::string remoteConfigFile;
    RemoteReady ready = RemoteReady::AfterDelay;
    double readySeconds = 0.3;
};

class StandIn {
public:
    // Starts afresh (a restart gets a new SDK): not ready, the file's table, the SDK's ad state
    // cleared. The outcome settings of the ad card stay, like the driver's other settings.
    static void Start(const StandInSettings& settings);
    // The frame work; registered as an engine system by Start, callable by tests.
    static void Update();
};

}  // namespace publisher
