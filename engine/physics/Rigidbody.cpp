/*
 * Turns force, torque and explosion calls on a rigid body into either an immediate velocity change
 * or a sum held in force_ and torque_ for the next step. Forces and torques skip kinematic bodies
 * and wake the others first. An explosion is reduced to one AddForce call, while position and
 * rotation targets are only stored with a flag until the step takes them.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/World.h"

namespace engine {

namespace {
// A scalar inertia from the body's first collider box (a unit box without one).
float Inertia(const Rigidbody& rb) {
    Vector3 e(0.5f);
    if (auto* c = rb.GetComponent<Collider>()) e = c->bounds().extents;
    // Without a collider e is (0.5, 0.5, 0.5), so mass 1 gives 0.75 / 3 = 0.25. The floor keeps
    // the division in AddTorque finite when mass or extents are zero.
    return std::max(rb.mass * glm::dot(e, e) / 3.0f, 1e-4f);
}
}  // namespace

Rigidbody::Rigidbody() { detail::PhysicsWorld::Get().AddBody(this); }
Rigidbody::~Rigidbody() { detail::PhysicsWorld::Get().RemoveBody(this); }

Vector3 Rigidbody::position() const { return transform() ? transform()->position() : Vector3(0); }
Quaternion Rigidbody::rotation() const { return transform() ? transform()->rotation() : Quaternion(1, 0, 0, 0); }

void Rigidbody::ApplyVelocityChange(const Vector3& dv) { velocity += dv; }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic) return;
    WakeUp();
    switch (mode) {
        case ForceMode::Force: force_ += force; break;
        // Scaled by mass so that force_ holds newtons whichever mode added to it.
        case ForceMode::Acceleration: force_ += force * mass; break;
        case ForceMode::Impulse: ApplyVelocityChange(force * InverseMass()); break;
        case ForceMode::VelocityChange: ApplyVelocityChange(force); break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic) return;
    WakeUp();
    switch (mode) {
        case ForceMode::Force: torque_ += torque; break;
        case ForceMode::Acceleration: angularVelocity += torque * Time::fixedDeltaTime(); break;
        case ForceMode::Impulse: angularVelocity += torque / Inertia(*this); break;
        case ForceMode::VelocityChange: angularVelocity += torque; break;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& at, ForceMode mode) {
    AddForce(force, mode);
    AddTorque(glm::cross(at - position(), force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (isKinematic || !gameObject()) return;
    Vector3 nearest = position();
    float best = glm::length(nearest - explosionPosition);
    // The distance starts at the body's position and shrinks to the nearest point of an active
    // collider attached to this body; colliders of other bodies further down are passed over.
    for (Collider* c : gameObject()->GetComponentsInChildren<Collider>()) {
        if (c->attachedRigidbody() != this || !c->isActiveAndEnabled()) continue;
        Vector3 p = c->ClosestPoint(explosionPosition);
        float d = glm::length(p - explosionPosition);
        if (d < best) {
            best = d;
            nearest = p;
        }
    }
    if (explosionRadius > 0 && best > explosionRadius) return;
    // With radius 10 and distance 4 the factor is 1 - 0.4 = 0.6. The return above keeps it from
    // going below zero.
    float falloff = explosionRadius > 0 ? 1.0f - best / explosionRadius : 1.0f;
    Vector3 from = explosionPosition - Vector3(0, upwardsModifier, 0);
    Vector3 dir = position() - from;
    float len = glm::length(dir);
    dir = len > 1e-6f ? dir / len : Vector3(0, 1, 0);
    AddForce(dir * (explosionForce * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& p) {
    // A second call before the step replaces the first target; it does not add to it.
    movePosition_ = p;
    hasMovePosition_ = true;
    WakeUp();
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    moveRotation_ = glm::normalize(q);
    hasMoveRotation_ = true;
    WakeUp();
}

void Rigidbody::Sleep() {
    sleeping_ = true;
    slowSteps_ = 0;
    velocity = Vector3(0);
    angularVelocity = Vector3(0);
}

void Rigidbody::WakeUp() {
    sleeping_ = false;
    slowSteps_ = 0;
}

}  // namespace engine
