/*
 * Keeps the haptics switch and the list of pulses in one static state; Light and Medium both go
 * through Pulse, so the switch is checked in a single place.
 */
#include "platform/haptics/Haptics.h"

#include <string>

#include "engine/Debug.h"

namespace platform {

namespace {
struct State {
    bool enabled = true;
    std::vector<HapticPulse> pulses;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Haptics::Light() { Pulse(HapticPulse::Light); }
void Haptics::Medium() { Pulse(HapticPulse::Medium); }

void Haptics::Pulse(HapticPulse pulse) {
    if (!S().enabled) return;
    S().pulses.push_back(pulse);
    engine::Debug::Log("haptics: " + std::string(Name(pulse)) + " pulse");
}

bool Haptics::Enabled() { return S().enabled; }
void Haptics::SetEnabled(bool on) { S().enabled = on; }

// The reference is to the live list: later pulses extend it and ResetForTests empties it.
const std::vector<HapticPulse>& Haptics::Pulses() { return S().pulses; }

std::string_view Haptics::Name(HapticPulse pulse) { return pulse == HapticPulse::Light ? "light" : "medium"; }

void Haptics::ResetForTests() { S() = State{}; }

}  // namespace platform
