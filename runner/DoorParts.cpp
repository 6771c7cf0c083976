/*
 * Animates the moving and flashing parts of a gate, each component working alone on its own object
 * or references. TargetRecoil runs two linked values: kicks move a target, the target drifts back
 * to rest, and the shown rotation chases it through SlerpVector. TowerPart runs a tween when
 * asked, while RotatableDoor and ZincirSpin advance a little each frame.
 */
#include "runner/DoorParts.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

engine::Vector3 SlerpVector(const engine::Vector3& a, const engine::Vector3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float la = glm::length(a), lb = glm::length(b);
    // A vector of almost no length has no direction to turn, so the blend is linear; this also
    // avoids dividing by zero.
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const engine::Vector3 da = a / la, db = b / lb;
    const float cosAngle = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    engine::Vector3 dir;
    // For nearly equal directions the sine below would be close to zero, so a normalized linear
    // blend replaces it.
    if (angle < 1e-4f) {
        dir = glm::normalize(da + (db - da) * t);
    } else if (std::abs(angle - 3.14159265f) < 1e-4f) {
        // Opposite directions: any turn will do; blend through the lengths.
        return a + (b - a) * t;
    } else {
        const float s = std::sin(angle);
        dir = da * (std::sin((1 - t) * angle) / s) + db * (std::sin(t * angle) / s);
    }
    // Halfway from (2, 0, 0) to (0, 4, 0) the direction is at 45 degrees and the length 3, giving
    // about (2.12, 2.12, 0).
    return dir * (la + (lb - la) * t);
}

void TargetRecoil::Start() {
    if (_overrideBase) targetRotation = currentRotation = _overrideOffset;
}

void TargetRecoil::Update() {
    const float s = std::clamp(returnSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    const engine::Vector3 rest = Rest();
    targetRotation += (rest - targetRotation) * s;
    currentRotation = SlerpVector(currentRotation, targetRotation, snappiness * engine::Time::fixedDeltaTime());
    transform()->SetLocalEulerAngles(currentRotation);
    if (!Ads) return;
    engine::Quaternion q = transform()->localRotation();
    // Near a half turn w approaches zero and the division below would blow up, so the clamp is
    // skipped for that frame.
    if (std::abs(q.w) < 1e-6f) return;
    const float z = q.z / q.w;
    // z / w is the tangent of half the tilt. A tilt of 50 degrees is cut to 30 and z becomes
    // tan(15°), about 0.27. Only the transform is limited; currentRotation keeps its value.
    const float angle = std::clamp(2.0f * std::atan(z) * 57.29578f, -11.0f, 30.0f);
    q.x /= q.w;
    q.y /= q.w;
    q.z = std::tan(angle / 2.0f / 57.29578f);
    q.w = 1;
    transform()->SetLocalRotation(q);
}

// Kicks add up on the target until Update draws it back, and the visible rotation follows with a
// delay.
void TargetRecoil::Action() { targetRotation.z += engine::Random::Range(-10.0f, -40.0f); }

void TowerPart::Start() {
    // The first renderer's colour stands for all of them, so after a flash every listed renderer
    // ends in that colour.
    engine::Renderer* r = meshRenderers.empty() ? nullptr : meshRenderers.front().get();
    if (r && r->material()) baseColor = r->material()->color();
}

void TowerPart::ChangeColor() {
    if (started) return;
    started = true;
    // Out to the hit colour and back, as one linear value from 0 to 2.
    engine::Tweens::Value(this, 0.0f, 2.0f, 2 * flashSeconds, [this](float v) {
        const engine::Color c = v <= 1 ? engine::Color::LerpUnclamped(baseColor, hitColor, v)
                                       : engine::Color::LerpUnclamped(hitColor, baseColor, v - 1);
        for (auto& ref : meshRenderers)
            if (engine::Renderer* r = ref.get())
                if (engine::Material* m = r->material()) m->SetColor(c);
    }).SetEase(engine::Ease::Linear).OnComplete([this] { started = false; });
}

void RotatableDoor::Update() {
    if (canRotate) transform()->Rotate({0, rotateSpeed * engine::Time::deltaTime(), 0}, true);
}

void ZincirSpin::Start() {
    if (!joint) joint = GetComponent<engine::HingeJoint>();
    // Starting from the spring's own target keeps the chain from jumping on the first frame.
    if (engine::HingeJoint* j = joint.get()) current = j->spring.targetPosition;
    right = true;
}

// Moves the target by one unit per second between maxY, the lower end, and maxX. The limit is
// tested after the step, so it can be passed by up to one frame's worth.
void ZincirSpin::Update() {
    const float dt = engine::Time::deltaTime();
    if (right) {
        current += dt;
        if (current >= maxX) right = false;
    } else {
        current -= dt;
        if (current <= maxY) right = true;
    }
    if (engine::HingeJoint* j = joint.get()) j->spring.targetPosition = current;
}
