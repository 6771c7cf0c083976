/*
 * Moves an object along a closed path about its starting local position while its animator is in
 * this pattern's state. Update checks the state, restarts the clock on entry and turns elapsed
 * time into an offset.
 */
#include "runner/HitPointPattern.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/animation/Animator.h"

namespace {
constexpr float kTwoPi = 6.2831853f;
}

void HitPointPattern::Awake() { centre_ = transform()->localPosition(); }

bool HitPointPattern::Running() const {
    const auto* animator = gameObject()->GetComponent<engine::Animator>();
    return animator && animator->enabled() && animator->GetInteger("State") == state;
}

engine::Vector3 HitPointPattern::OffsetAt(float t) const {
    // With period 2 and t 0.5 the angle is a quarter turn, so a circle of size.x 1 gives about (0,
    // 1, 0). A period of 0 or less holds the angle at 0.
    const float a = period > 0 ? kTwoPi * t / period : 0;
    switch (shape) {
        case Shape::Circle: return {size.x * std::cos(a), size.x * std::sin(a), 0};
        case Shape::SideToSide: return {size.x * std::sin(a), 0, 0};
        case Shape::UpAndDown: return {0, size.y * std::sin(a), 0};
        case Shape::FigureEight: return {size.x * std::sin(a), size.y * std::sin(2 * a), 0};
    }
    return {0, 0, 0};
}

void HitPointPattern::Update() {
    const bool running = Running();
    if (!running) {
        wasRunning_ = false;
        return;
    }
    if (!wasRunning_) time_ = 0;
    wasRunning_ = true;
    time_ += engine::Time::deltaTime();
    transform()->SetLocalPosition(centre_ + OffsetAt(time_));
}
