/*
 * Adds smooth noise to an object's local pose late in the frame and takes it off again early in
 * the next. ShakeOnce queues a shake; LateUpdate ages them all, sums their offsets and writes the
 * pose. OnEnable registers Restore as an early system, and OnDisable undoes both the offset and
 * the registration.
 */
#include "engine/CameraShaker.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace engine {

namespace {
// A gradient in [-1, 1] for a lattice point.
float Gradient(std::int32_t i) {
    auto h = static_cast<std::uint32_t>(i);
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return static_cast<float>(h) / 2147483647.5f - 1.0f;
}
}  // namespace

float CameraShaker::Noise(float x) {
    if (!std::isfinite(x)) return 0;
    const float cell = std::floor(x);
    const float f = x - cell;
    const auto i = static_cast<std::int32_t>(static_cast<std::int64_t>(cell));
    const float a = Gradient(i) * f;
    const float b = Gradient(i + 1) * (f - 1.0f);
    // The curve 6f^5 - 15f^4 + 10f^3 is flat at both ends, so neighbouring cells join without a
    // kink. With gradients 1 and -1 at f = 0.5, both ramps are 0.5 and the doubled result is 1.
    const float s = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    // Two ramps meeting mid-cell reach at most half a gradient: doubled to fill [-1, 1].
    return std::clamp(2.0f * (a + (b - a) * s), -1.0f, 1.0f);
}

void CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds) {
    Shake s;
    s.magnitude = std::isfinite(magnitude) ? magnitude : 0.0f;
    s.roughness = std::isfinite(roughness) ? std::max(roughness, 0.0f) : 0.0f;
    s.fadeIn = std::isfinite(fadeInSeconds) ? std::max(fadeInSeconds, 0.0f) : 0.0f;
    s.fadeOut = std::isfinite(fadeOutSeconds) ? std::max(fadeOutSeconds, 0.0f) : 0.0f;
    // Each shake reads its own stretch of noise, so two at once do not move in step.
    s.seed = {Random::Range(-1000.0f, 1000.0f), Random::Range(-1000.0f, 1000.0f), Random::Range(-1000.0f, 1000.0f)};
    shakes_.push_back(s);
}

float CameraShaker::Strength(const Shake& s) {
    if (s.age < s.fadeIn) return s.age / s.fadeIn;
    if (s.fadeOut <= 0) return 0;
    return Mathf::Clamp01(1.0f - (s.age - s.fadeIn) / s.fadeOut);
}

void CameraShaker::OnEnable() {
    // The system holds a Ref and tests it, so a run after the component is gone does nothing.
    Ref<CameraShaker> self(this);
    restoreSystem_ = Engine::AddSystem(EnginePhase::EarlyUpdate, [self] {
        if (CameraShaker* s = self.get()) s->Restore();
    });
}

void CameraShaker::OnDisable() {
    Restore();
    if (restoreSystem_ >= 0) Engine::RemoveSystem(restoreSystem_);
    restoreSystem_ = -1;
}

void CameraShaker::Restore() {
    if (!applied_) return;
    applied_ = false;
    Transform* t = transform();
    // Position and rotation are checked separately: if other code moved only one, the other still
    // gets its base back.
    if (t->localPosition() == writtenPosition_) t->SetLocalPosition(basePosition_);
    if (t->localRotation() == writtenRotation_) t->SetLocalRotation(baseRotation_);
}

void CameraShaker::LateUpdate() {
    // In case no early pass ran since the last offset (the component was just enabled again).
    Restore();
    const float dt = Time::deltaTime();
    Vector3 position{0, 0, 0}, rotation{0, 0, 0};
    for (Shake& s : shakes_) {
        s.age += dt;
        s.tick += dt * s.roughness;
        const float amount = s.magnitude * Strength(s);
        const Vector3 n{Noise(s.tick + s.seed.x), Noise(s.tick + s.seed.y), Noise(s.tick + s.seed.z)};
        position += n * amount * positionInfluence;
        rotation += n * amount * rotationInfluence;
    }
    // Removed after the sum; an expired shake has strength 0, so its last pass adds nothing.
    std::erase_if(shakes_, [](const Shake& s) { return s.age >= s.fadeIn + s.fadeOut; });
    positionOffset_ = position;
    rotationOffset_ = rotation;
    if (shakes_.empty() && position == Vector3(0, 0, 0) && rotation == Vector3(0, 0, 0)) return;

    Transform* t = transform();
    basePosition_ = t->localPosition();
    baseRotation_ = t->localRotation();
    t->SetLocalPosition(basePosition_ + position);
    t->SetLocalRotation(baseRotation_ * EulerToQuaternion(rotation));
    // Read back from the transform, so Restore compares against exactly what it reports.
    writtenPosition_ = t->localPosition();
    writtenRotation_ = t->localRotation();
    applied_ = true;
}

}  // namespace engine
