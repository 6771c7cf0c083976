/*
 * Moves an on-screen element from point to point around an anchor: NewMove picks the next goal,
 * BeginMove sets up the timing, and Update follows the weaving path and starts the next move once
 * one has ended.
 */
#include "runner/MiniGameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

void MiniGameManager::Start() {
    if (engine::RectTransform* t = _targetTransform.get()) recorded_ = t->anchoredPosition();
    NewMove();
}

void MiniGameManager::NewMove() {
    engine::RectTransform* t = _targetTransform.get();
    if (!t) return;
    const engine::Vector2 centre = _targetPos ? _targetPos->anchoredPosition() : recorded_;
    // The goal lies on the circle of radius kRadius around the centre; a random vector too short
    // to normalise gives the centre itself.
    engine::Vector2 dir = engine::Random::insideUnitCircle();
    const float len = glm::length(dir);
    const engine::Vector2 to = len > 0.00001f ? centre + dir / len * kRadius : centre;
    BeginMove(t->anchoredPosition(), to);
}

void MiniGameManager::BeginMove(engine::Vector2 s, engine::Vector2 t) {
    start_ = s;
    target_ = t;
    // The path aims 10 percent past the goal, and the time covers that extra stretch: 100 units at
    // speed 1000 take 110 / 1000 = 0.11 s.
    const float d = glm::length(t - s);
    overshoot_ = d > 0.00001f ? t + (t - s) / d * (0.1f * d) : t;
    duration_ = _movementSpeed > 0 ? 1.1f * d / _movementSpeed : 0;
    elapsed_ = 0;
    _isMoving = true;
}

engine::Vector2 MiniGameManager::GetCurvedPosition(engine::Vector2 p, engine::Vector2 t, float u) const {
    const engine::Vector2 d = t - p;
    const float len = glm::length(d);
    const engine::Vector2 n = len <= 0.00001f ? engine::Vector2(0, 0) : engine::Vector2(-d.y, d.x) / len;
    // With curveOffset at 10 the sine makes five full waves per move, up to 50 units to either
    // side.
    return p + n * (curveMultiplier * curveAmount * std::sin(u * 3.14159265f * curveOffset));
}

void MiniGameManager::Update() {
    engine::RectTransform* t = _targetTransform.get();
    if (!t) return;
    if (!_isMoving) {
        NewMove();
        if (!_isMoving) return;
    }
    elapsed_ += engine::Time::deltaTime();
    const float u = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
    if (u < 1) {
        const engine::Vector2 p = start_ + (overshoot_ - start_) * u;
        t->SetAnchoredPosition(GetCurvedPosition(p, target_, u));
        return;
    }
    t->SetAnchoredPosition(target_);
    _isMoving = false;
}
