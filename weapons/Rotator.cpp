/*
 * Turns an object about the vertical axis while the pointer drags it and spins it by itself
 * otherwise. Press stores the starting point and rotation, Update derives each dragged rotation
 * from that pair, and Release can schedule a return to the default pose. The final gun skips input
 * altogether and only spins, with an optional bob. While a merge piece is moving, presses aren't
 * read.
 */
#include "weapons/Rotator.h"

#include <algorithm>
#include <cmath>

#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "frame/GameManager.h"

namespace {

constexpr const char* kBackInvoke = "RotateBack";

engine::Vector2 Pointer() {
    const engine::Vector3 p = engine::Input::mousePosition();
    return {p.x, p.y};
}

// The curve repeats over its keys' time range.
float Looped(const engine::AnimationCurve& curve, float time) {
    const auto& keys = curve.keys();
    // With fewer than two keys there is no range to repeat.
    if (keys.size() < 2) return curve.Evaluate(time);
    const float start = keys.front().time, span = keys.back().time - start;
    if (span <= 0) return curve.Evaluate(start);
    // With keys from 0 to 2, time 5 lands on 1. fmod keeps the sign of its first argument, so a
    // time before the first key needs the span added.
    float t = std::fmod(time - start, span);
    if (t < 0) t += span;
    return curve.Evaluate(start + t);
}

}  // namespace

float Rotator::TurnAngle(engine::Vector2 press, engine::Vector2 current) {
    const float lp = glm::length(press), lc = glm::length(current);
    // A zero-length vector has no direction and would divide by zero below.
    if (lp <= 0 || lc <= 0) return 0;
    // Rounding can push the cosine just past 1, where acos returns NaN.
    const float cosine = std::clamp(glm::dot(press, current) / (lp * lc), -1.0f, 1.0f);
    const float degrees = glm::degrees(std::acos(cosine));
    const float cross = current.x * press.y - current.y * press.x;
    // Both vectors start at the screen origin. From (100, 0) to (0, 100) the cross value is
    // -10000, which gives +90; the reverse gives -90.
    return cross > 0 ? -degrees : degrees;
}

void Rotator::Start() {
    if (engine::Animator* a = rotateTutAnimator.get()) a->SetBool("Play", true);
}

void Rotator::Spin() {
    engine::Transform* t = transform();
    if (_speed != 0 && _offset != engine::Vector3(0, 0, 0)) t->Rotate(_offset * engine::Time::deltaTime() * static_cast<float>(_speed));
    if (isFinalGun && canMoveInY) {
        engine::Vector3 p = t->localPosition();
        // The height is set from the clock rather than added up, so it can't drift.
        p.y = Looped(yCurve, engine::Time::realtimeSinceStartup());
        t->SetLocalPosition(p);
    }
}

void Rotator::Press(engine::Vector2 point) {
    pressPoint = point;
    pressRotation = transform()->rotation();
    if (limitControl && point.y < static_cast<float>(engine::Screen::height()) / 2) return;
    // Pointer input that a UI element takes does not reach the 3D world.
    if (engine::EventSystem* es = engine::EventSystem::current(); es && es->Pick(point)) return;
    isRotating = true;
    // Stops a pending or running return from pulling against the new drag.
    CancelInvoke(kBackInvoke);
    engine::Tweens::Kill(transform());
    if (engine::Animator* a = rotateTutAnimator.get()) a->SetBool("Play", false);
}

void Rotator::Release() {
    isRotating = false;
    if (!RotateToDefault) return;
    Invoke(kBackInvoke, [this] {
        // A drag may have begun during the half-second wait.
        if (isRotating) return;
        engine::DOLocalRotate(transform(), kDefaultEuler, 0.2f);
    }, 0.5f);
}

void Rotator::Update() {
    if (isFinalGun) {
        Spin();
        return;
    }
    if (GameManager* gm = GameManager::Instance.get(); gm && gm->isMovingMergePiece) {
        if (!isRotating) Spin();
        return;
    }
    if (engine::Input::GetMouseButtonDown(0)) Press(Pointer());
    if (isRotating && engine::Input::GetMouseButton(0)) {
        const float angle = rotateSpeed * TurnAngle(pressPoint, Pointer());
        // Applied to the rotation at the press, not the current one, so the angle doesn't build up
        // from frame to frame. In the press frame the angle is 0 and nothing jumps.
        transform()->SetRotation(glm::angleAxis(glm::radians(angle), engine::Vector3(0, 1, 0)) * pressRotation);
    }
    if (isRotating && engine::Input::GetMouseButtonUp(0)) Release();
    if (!isRotating) Spin();
}

void Rotator::Reset() { engine::DOLocalRotate(transform(), kDefaultEuler, 0.1f); }
