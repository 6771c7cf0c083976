/*
 * Keeps one process-wide flag, so only the first Initialize logs and later calls return at once
 * until ResetForTests clears it.
 */
#include "engine/GameAnalytics.h"

#include "engine/Debug.h"

namespace engine {
namespace {
bool& Initialized() {
    static bool initialized = false;
    return initialized;
}
}  // namespace

void GameAnalytics::Initialize() {
    if (Initialized()) return;
    Initialized() = true;
    Debug::Log("GameAnalytics: initialized");
}

bool GameAnalytics::IsInitialized() { return Initialized(); }
void GameAnalytics::ResetForTests() { Initialized() = false; }

}  // namespace engine
