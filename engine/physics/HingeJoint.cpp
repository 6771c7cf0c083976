/*
 * Moves a hinged body by one angle and one angular speed instead of free motion. Capture records
 * the pose as angle zero; each Step turns outside pushes, forces, gravity and the spring into
 * torque about the axis, advances the angle, and writes pose and velocities back to the body. That
 * keeps the body on its pivot without correction.
 */
#include "engine/physics/HingeJoint.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/World.h"

namespace engine {

namespace {
// Maps degrees into [-180, 180): 190 becomes -170, and -190 becomes 170. fmod keeps the sign of
// its input, hence the added turn.
float Wrap180(float deg) {
    deg = std::fmod(deg + 180.0f, 360.0f);
    if (deg < 0) deg += 360.0f;
    return deg - 180.0f;
}
}  // namespace

HingeJoint::HingeJoint() { detail::PhysicsWorld::Get().AddHinge(this); }
HingeJoint::~HingeJoint() { detail::PhysicsWorld::Get().RemoveHinge(this); }

void HingeJoint::Capture(Rigidbody* body, Transform* connected) {
    Transform* t = body->transform();
    Quaternion bodyRot = t->rotation();
    Quaternion connRot = connected ? connected->rotation() : Quaternion(1, 0, 0, 0);
    Vector3 anchorWorld = t->TransformPoint(anchor);
    if (autoConfigureConnectedAnchor) {
        pivotLocal_ = connected ? connected->InverseTransformPoint(anchorWorld) : anchorWorld;
        connectedAnchor = pivotLocal_;
    } else {
        pivotLocal_ = connectedAnchor;
    }
    Vector3 a = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vector3(1, 0, 0);
    // Axis and rest rotation are stored relative to the connected body, so the hinge follows it
    // when it moves.
    axisRef_ = glm::inverse(connRot) * (bodyRot * a);
    restRelative_ = glm::normalize(glm::inverse(connRot) * bodyRot);
    offset_ = glm::inverse(bodyRot) * (t->position() - anchorWorld);
    angleRad_ = speedRad_ = 0;
    lastVelocity_ = body->velocity;
    capturedConnected_ = connectedBody;
    captured_ = true;
}

void HingeJoint::Step(Rigidbody* body, float dt) {
    Rigidbody* connBody = connectedBody.get();
    Transform* conn = connBody ? connBody->transform() : nullptr;
    // A changed connectedBody makes the stored frame meaningless, so the current pose becomes the
    // new rest.
    if (!captured_ || !(capturedConnected_ == connectedBody)) Capture(body, conn);
    Quaternion connRot = conn ? conn->rotation() : Quaternion(1, 0, 0, 0);
    Vector3 pivot = conn ? conn->TransformPoint(pivotLocal_) : pivotLocal_;
    Vector3 a = glm::normalize(connRot * axisRef_);
    Quaternion rot = glm::normalize(connRot * glm::angleAxis(angleRad_, axisRef_) * restRelative_);
    Vector3 r = rot * offset_;
    Vector3 rPerp = r - a * glm::dot(r, a);
    float r2 = glm::dot(rPerp, rPerp);
    float m = std::max(body->mass, 1e-4f);
    // The added term keeps inertia above zero when the body's position lies on the axis.
    float inertia = std::max(m * (r2 + 0.05f), 1e-4f);

    // Pushes since the last step (impulses, explosions, velocity writes) become swing speed.
    Vector3 dv = body->velocity - lastVelocity_;
    // Only the part of the push along the swing counts: 3 units of speed at arm length 2 give 6 /
    // 4 = 1.5 radians per second.
    if (r2 > 1e-8f) speedRad_ += glm::dot(glm::cross(rPerp, dv), a) / r2;
    float torque = glm::dot(body->torque_, a) + glm::dot(glm::cross(r, body->force_), a);
    if (body->useGravity) torque += glm::dot(glm::cross(r, Physics::gravity * m), a);
    if (useSpring)
        torque += spring.spring * (glm::radians(spring.targetPosition) - angleRad_) - spring.damper * speedRad_;
    // Used up here, so the same force does not act again next step.
    body->force_ = body->torque_ = Vector3(0);
    speedRad_ += torque / inertia * dt;
    // Dividing, unlike subtracting, cannot reverse the swing however large the drag.
    speedRad_ /= (1.0f + std::max(body->angularDrag, 0.0f) * dt) * (1.0f + std::max(body->drag, 0.0f) * dt);
    angleRad_ += speedRad_ * dt;
    if (useLimits) {
        float lo = glm::radians(std::min(limits.min, limits.max)), hi = glm::radians(std::max(limits.min, limits.max));
        if (angleRad_ < lo) {
            angleRad_ = lo;
            if (speedRad_ < 0) speedRad_ = -speedRad_ * limits.bounciness;
        } else if (angleRad_ > hi) {
            angleRad_ = hi;
            if (speedRad_ > 0) speedRad_ = -speedRad_ * limits.bounciness;
        }
    }
    rot = glm::normalize(connRot * glm::angleAxis(angleRad_, axisRef_) * restRelative_);
    Vector3 arm = rot * offset_;
    body->transform()->SetPositionAndRotation(pivot + arm, rot);
    body->angularVelocity = a * speedRad_;
    body->velocity = glm::cross(body->angularVelocity, arm);
    // Remembered so the next step sees only changes made from outside, not the hinge's own swing.
    lastVelocity_ = body->velocity;
    // Only the reported angle wraps; angleRad_ keeps whole turns for the spring and limits.
    angleDeg_ = Wrap180(glm::degrees(angleRad_));
    speedDeg_ = glm::degrees(speedRad_);
}

}  // namespace engine
