#pragma once
// The phone's vibration motor as the game sees it on a desktop: light and medium pulses, recorded
// in order and logged. One process-wide switch gates them (on until told otherwise), so a player
// who turned haptics off feels nothing and nothing is recorded.
#include <string_view>
#include <vector>

namespace platform {

enum class HapticPulse { Light, Medium };

class Haptics {
public:
    static void Light();
    static void Medium();
    static void Pulse(HapticPulse pulse);

    static bool Enabled();
    static void SetEnabled(bool on);

    // The pulses given since start-up (or the last reset), in order.
    static const std::vector<HapticPulse>& Pulses();
    static std::string_view Name(HapticPulse pulse);

    // Back to on, with no pulses recorded.
    static void ResetForTests();
};

}  // namespace platform
