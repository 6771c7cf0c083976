#pragma once
// Rigid bodies. Dynamic bodies integrate in the fixed step (gravity, forces, drag), are pushed out
// of solid colliders with a simple impulse response (no bounce, simple friction) and rest on the
// optional ground plane. Kinematic bodies move only through their Transform or MovePosition /
// MoveRotation. Contact torque is not modelled: bodies keep the spin that torques and explosions
// give them, and contacts damp it.
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

namespace detail {
class PhysicsWorld;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// Kept for the game's settings; the step does not interpolate.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    Vector3 velocity{0, 0, 0};
    Vector3 angularVelocity{0, 0, 0};  // radians per second, world axes
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

    Vector3 position() const;
    Quaternion rotation() const;
    // Velocity a kinematic body had over the last step (from its motion); a dynamic body's velocity.
    Vector3 pointVelocity() const { return isKinematic ? kinematicVelocity_ : velocity; }

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // Force falls off linearly from the full force at the explosion to 0 at `radius` (measured to
    // the body's nearest collider point); radius 0 means no falloff. The direction is taken from a
    // point `upwardsModifier` below the explosion, so bodies are also lifted.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
    // Applied in the next fixed step; the move is swept for trigger and collision calls.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const { return sleeping_; }

private:
    friend class detail::PhysicsWorld;
    friend class HingeJoint;
    void ApplyVelocityChange(const Vector3& dv);
    float InverseMass() const { return mass > 1e-6f ? 1.0f / mass : 1e6f; }

    Vector3 force_{0, 0, 0};   // accumulated for the next step (newtons)
    Vector3 torque_{0, 0, 0};
    Vector3 kinematicVelocity_{0, 0, 0};
    Vector3 movePosition_{0, 0, 0};
    Quaternion moveRotation_{1, 0, 0, 0};
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    bool sleeping_ = false;
    int slowSteps_ = 0;
    // Per-step bookkeeping of the world.
    std::vector<int> shapes_;
    std::uint64_t shapesStep_ = 0;
    std::uint64_t activeAt_ = ~0ull;  // GameObject::activationVersion() when objectActive_ was read
    bool objectActive_ = false;
    std::uint64_t hingedStep_ = 0;
    Vector3 pendingDelta_{0, 0, 0};
    Vector3 lastStepPosition_{0, 0, 0};
    bool hasLastStep_ = false;
};

}  // namespace engine
