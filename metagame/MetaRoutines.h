#pragma once
// The package's two shared animation routines: a timed tween that feeds a setter, and a group of
// routines run at once on an owner.
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace VorlaGames::Internal::MetaSystems {

// Unclamped linear blend, so back eases overshoot.
inline float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
inline engine::Vector2 Interpolate(engine::Vector2 a, engine::Vector2 b, float t) { return a + (b - a) * t; }
inline engine::Vector3 Interpolate(engine::Vector3 a, engine::Vector3 b, float t) { return a + (b - a) * t; }

// Feeds the setter with Interpolate (from, to, ease (progress)) each frame over `duration` of
// scaled time; the last call gets `to`. The setter must check that its target still lives.
template <class T>
engine::Routine TimedTween(T from, T to, float duration, engine::Ease ease, std::function<void(T)> setter) {
    float t = 0;
    while (t < duration) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        const float p = duration > 0 ? std::min(t / duration, 1.0f) : 1.0f;
        setter(p >= 1 ? to : Interpolate(from, to, engine::EaseValue(ease, p)));
    }
    if (duration <= 0) setter(to);
}

// Starts every routine on the owner and ends when all of them have ended (or the owner went).
engine::Routine ParallelGroup(engine::Component& owner, std::vector<engine::Routine> routines);

}  // namespace VorlaGames::Internal::MetaSystems
