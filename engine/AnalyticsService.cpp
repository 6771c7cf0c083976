/*
 * Keeps one process-wide flag in a function-local static, so repeated Initialize calls log just
 * once until ResetForTests clears it.
 */
#include "engine/AnalyticsService.h"

#include "engine/Debug.h"

namespace engine {
namespace {
bool& Initialized() {
    static bool initialized = false;
    return initialized;
}
}  // namespace

void AnalyticsService::Initialize() {
    if (Initialized()) return;
    Initialized() = true;
    Debug::Log("AnalyticsService: initialized");
}

bool AnalyticsService::IsInitialized() { return Initialized(); }
void AnalyticsService::ResetForTests() { Initialized() = false; }

}  // namespace engine
