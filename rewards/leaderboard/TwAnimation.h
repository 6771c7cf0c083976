#pragma once
// The leaderboard's own value animation: one routine per host component, a new one on the same
// host stopping the old (whose callbacks then never run).
#include <cstdint>
#include <functional>
#include <map>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace Merivane::FakeLeaderboard::Src::Tween {

struct Easing {
    // elapsedTime * max / duration + min.
    static float LinearEaseInOut(float elapsedTime, float min, float max, float duration);
};

class TwAnimation {
public:
    // From `from` to `to` over `duration` game seconds after `delay`, reporting each step to
    // updateValue and ending with exactly `to`; a duration of 0 gives that one call. onComplete
    // runs first on finishing, then the host's entry is dropped, so an animation onComplete starts
    // on the same host is no longer in the registry.
    static void Value(engine::Component& host, float from, float to, std::function<void(float)> updateValue,
                      float duration, float delay, std::function<void()> onComplete);
    // The host has an animation in the registry.
    static bool Has(const engine::Component& host);
    static void ClearForTests();

private:
    static std::map<std::uint64_t, engine::RoutineHandle>& Registry();
};

}  // namespace Merivane::FakeLeaderboard::Src::Tween
