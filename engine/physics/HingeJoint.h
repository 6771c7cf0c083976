#pragma once
// A hinge: the body on this object turns about `axis` (local) through `anchor` (local), hung from
// `connectedBody` or from the world. The joint drives the body itself (its linear motion is the
// swing about the hinge): gravity, pushes and the optional spring toward `spring.targetPosition`
// swing it, `limits` stop it. A kinematic body is left alone; when it turns dynamic again the
// joint takes its pose as the new rest pose.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Rigidbody;
class Transform;
namespace detail {
class PhysicsWorld;
}

struct JointSpring {
    float spring = 0;          // torque per radian away from the target
    float damper = 0;          // torque per radian per second
    float targetPosition = 0;  // degrees
};

struct JointLimits {
    float min = 0;  // degrees
    float max = 0;
    float bounciness = 0;
};

class HingeJoint final : public Component {
public:
    HingeJoint();
    ~HingeJoint() override;

    Ref<Rigidbody> connectedBody{};  // none: hung from the world
    Vector3 anchor{0, 0, 0};
    Vector3 axis{1, 0, 0};
    bool autoConfigureConnectedAnchor = true;
    Vector3 connectedAnchor{0, 0, 0};  // in the connected body's space, or world space without one
    bool useSpring = false;
    JointSpring spring{};
    bool useLimits = false;
    JointLimits limits{};

    float angle() const { return angleDeg_; }      // degrees from the rest pose
    float velocity() const { return speedDeg_; }   // degrees per second

private:
    friend class detail::PhysicsWorld;
    void Step(Rigidbody* body, float dt);
    void Capture(Rigidbody* body, Transform* connected);

    bool captured_ = false;
    Ref<Rigidbody> capturedConnected_{};
    Vector3 pivotLocal_{0, 0, 0};      // pivot in the connected body's space (or world)
    Vector3 axisRef_{1, 0, 0};         // hinge axis in the connected body's space (or world)
    Quaternion restRelative_{1, 0, 0, 0};  // body rotation relative to the connected one at rest
    Vector3 offset_{0, 0, 0};          // body position from the pivot, in the body's rest frame
    Vector3 lastVelocity_{0, 0, 0};
    float angleRad_ = 0;
    float speedRad_ = 0;
    float angleDeg_ = 0;
    float speedDeg_ = 0;
};

}  // namespace engine
