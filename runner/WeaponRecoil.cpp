/*
 * Turns shots into a rotation kick held as Euler angles. RecoilFire adds to a target, and each
 * Update first eases that target toward zero, then moves the current rotation after it and writes
 * the clamped result to the transform. Quick shots therefore add up until the decay takes them
 * back.
 */
#include "runner/WeaponRecoil.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "runner/PlayerController.h"

engine::Ref<WeaponRecoil> WeaponRecoil::Instance;

namespace {

// Spherical interpolation of two vectors: direction by angle, length linearly.
engine::Vector3 Slerp(const engine::Vector3& a, const engine::Vector3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float la = glm::length(a);
    const float lb = glm::length(b);
    // A vector near zero, as at rest, has no direction to turn; blending linearly also avoids
    // dividing by zero.
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const engine::Vector3 na = a / la;
    const engine::Vector3 nb = b / lb;
    const float dot = std::clamp(glm::dot(na, nb), -1.0f, 1.0f);
    const float theta = std::acos(dot) * t;
    engine::Vector3 rel = nb - na * dot;
    const float relLen = glm::length(rel);
    // Parallel or opposite vectors leave no perpendicular part to turn toward, so the direction of
    // a is kept and only the length changes.
    const engine::Vector3 dir = relLen < 1e-6f ? na : na * std::cos(theta) + (rel / relLen) * std::sin(theta);
    return dir * (la + (lb - la) * t);
}

}  // namespace

void WeaponRecoil::Awake() { engine::ClaimNewest(Instance, this); }

void WeaponRecoil::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void WeaponRecoil::Start() { maxClamp = {5, 1, 1}; }

void WeaponRecoil::RecoilFire() {
    // The x kick is the same for each shot; y and z vary to either side.
    targetRotation += engine::Vector3(recoilX, engine::Random::Range(-recoilY, recoilY), engine::Random::Range(-recoilZ, recoilZ));
}

void WeaponRecoil::Update() {
    // The clamp stops a long frame from overshooting zero: a speed of 20 over 0.1 seconds gives 2,
    // cut to 1.
    const float t = std::clamp(returnSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    targetRotation = targetRotation + (engine::Vector3(0, 0, 0) - targetRotation) * t;
    currentRotation = Slerp(currentRotation, targetRotation, snappiness * engine::Time::fixedDeltaTime());
    const engine::Quaternion q = engine::EulerToQuaternion(currentRotation);
    transform()->SetLocalRotation(PlayerController::ClampRotation(q, maxClamp));
}
