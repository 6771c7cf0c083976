#include "rewards/leaderboard/TwAnimation.h"

#include <utility>

#include "engine/Time.h"

namespace Merivane::FakeLeaderboard::Src::Tween {

namespace {

// Owned by the host (its first parameter), so it stops with the host's object.
engine::Routine Run(engine::Component& host, float from, float to, std::function<void(float)> updateValue,
                    float duration, float delay, std::function<void()> onComplete, std::uint64_t key,
                    std::map<std::uint64_t, engine::RoutineHandle>* registry) {
    (void)host;
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    float elapsed = 0;
    while (elapsed < duration) {
        if (updateValue) updateValue(from + (to - from) * Easing::LinearEaseInOut(elapsed, 0, 1, duration));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    if (updateValue) updateValue(to);
    if (onComplete) onComplete();
    registry->erase(key);
}

}  // namespace

float Easing::LinearEaseInOut(float elapsedTime, float min, float max, float duration) {
    return elapsedTime * max / duration + min;
}

std::map<std::uint64_t, engine::RoutineHandle>& TwAnimation::Registry() {
    static std::map<std::uint64_t, engine::RoutineHandle> registry;
    return registry;
}

void TwAnimation::Value(engine::Component& host, float from, float to, std::function<void(float)> updateValue,
                        float duration, float delay, std::function<void()> onComplete) {
    auto& registry = Registry();
    const std::uint64_t key = host.InstanceId();
    if (auto it = registry.find(key); it != registry.end()) {
        const engine::RoutineHandle old = it->second;
        registry.erase(it);
        engine::Routines::Stop(old);
    }
    // Entries of routines that ended with their host (deactivated or destroyed) are dropped here.
    for (auto it = registry.begin(); it != registry.end();) it = it->second.Running() ? std::next(it) : registry.erase(it);
    const engine::RoutineHandle handle = host.StartCoroutine(
        Run(host, from, to, std::move(updateValue), duration, delay, std::move(onComplete), key, &registry));
    // A routine that finished at once (no delay, no duration) has nothing left to stop.
    if (handle.Running()) registry[key] = handle;
}

bool TwAnimation::Has(const engine::Component& host) {
    auto& registry = Registry();
    auto it = registry.find(host.InstanceId());
    return it != registry.end() && it->second.Running();
}

void TwAnimation::ClearForTests() { Registry().clear(); }

}  // namespace Merivane::FakeLeaderboard::Src::Tween
