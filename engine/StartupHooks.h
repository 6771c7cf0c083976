#pragma once
// Start-up hooks: code that runs once at a fixed point of start-up, registered from any .cpp with a
// namespace-scope object:
//
//     static engine::StartupHook hook(engine::StartupPhase::BeforeSceneLoad, [] { ... });
//
// The engine libraries are static archives, and the linker drops an object file nothing refers to,
// hook and all. Put a hook in a .cpp that is otherwise referenced, or link that library whole
// (-Wl,--whole-archive).
#include <functional>

namespace engine {

enum class StartupPhase { AfterAssembliesLoaded, BeforeSplashScreen, BeforeSceneLoad, AfterSceneLoad };

class StartupHook {
public:
    // Lower order runs first; equal orders run in registration order.
    StartupHook(StartupPhase phase, std::function<void()> action, int order = 0);
    ~StartupHook();
    StartupHook(const StartupHook&) = delete;
    StartupHook& operator=(const StartupHook&) = delete;

private:
    int id_;
};

// Runs the phase's hooks the first time it is called for that phase; later calls do nothing. A hook
// that throws is logged and the others still run.
void RunStartupHooks(StartupPhase phase);
bool StartupPhaseHasRun(StartupPhase phase);
// Every phase runs again on its next call, as in a new process (a restart on the same data).
void RearmStartupHooks();

}  // namespace engine
