/*
 * Keeps one process-wide list of start-up hooks and runs those of a phase when RunStartupHooks is
 * called for it. A StartupHook adds its action on construction and withdraws it by id on
 * destruction, so its lifetime bounds the registration. Rearming clears only the phase flags; the
 * hooks themselves stay registered.
 */
#include "engine/StartupHooks.h"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/Format.h"

namespace engine {
namespace {

struct HookEntry {
    int id;
    StartupPhase phase;
    int order;
    std::function<void()> action;
};

struct Registry {
    std::vector<HookEntry> hooks;  // in registration order
    // Indexed by the numeric value of StartupPhase, so its size must keep up with the enumerators.
    std::array<bool, 4> ran{};
    int nextId = 1;
};

// Function-local, so hooks in other files' static initialisers find it built whatever the order.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

const char* PhaseName(StartupPhase phase) {
    switch (phase) {
        case StartupPhase::AfterAssembliesLoaded: return "AfterAssembliesLoaded";
        case StartupPhase::BeforeSplashScreen: return "BeforeSplashScreen";
        case StartupPhase::BeforeSceneLoad: return "BeforeSceneLoad";
        case StartupPhase::AfterSceneLoad: return "AfterSceneLoad";
    }
    return "?";
}
}  // namespace

StartupHook::StartupHook(StartupPhase phase, std::function<void()> action, int order) {
    auto& r = TheRegistry();
    id_ = r.nextId++;
    r.hooks.push_back({id_, phase, order, std::move(action)});
}

StartupHook::~StartupHook() {
    // The registry is built during the first hook's constructor at the latest, so at exit it
    // outlives hooks with static storage.
    std::erase_if(TheRegistry().hooks, [this](const HookEntry& e) { return e.id == id_; });
}

void RunStartupHooks(StartupPhase phase) {
    auto& r = TheRegistry();
    bool& ran = r.ran[static_cast<std::size_t>(phase)];
    if (ran) return;
    // Set before the hooks run, so a hook that calls this for its own phase returns at once.
    ran = true;
    // A copy: a hook may register or drop hooks while the phase runs.
    std::vector<HookEntry> due;
    for (const auto& e : r.hooks)
        if (e.phase == phase) due.push_back(e);
    // Orders 5, 0, 0 run as second, third, first.
    std::stable_sort(due.begin(), due.end(), [](const HookEntry& a, const HookEntry& b) { return a.order < b.order; });
    for (auto& e : due) {
        if (!e.action) continue;
        try {
            e.action();
        } catch (const std::exception& ex) {
            Debug::LogError(Format("Start-up hook in {0} failed: {1}", PhaseName(phase), ex.what()));
        } catch (...) {
            Debug::LogError(Format("Start-up hook in {0} failed", PhaseName(phase)));
        }
    }
}

bool StartupPhaseHasRun(StartupPhase phase) { return TheRegistry().ran[static_cast<std::size_t>(phase)]; }

void RearmStartupHooks() { TheRegistry().ran.fill(false); }

}  // namespace engine
