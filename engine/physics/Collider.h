#pragma once
// Colliders: box, sphere and capsule shapes that follow their Transform (position, rotation and
// lossy scale), solid or trigger, on their GameObject's layer. Defines the Collider and Collision
// types that GameObject.h only declares.
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

class Rigidbody;
struct RaycastHit;

namespace detail {
struct WorldShape;
struct Pose;
class PhysicsWorld;
}  // namespace detail

struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};  // points from the other collider toward this one
    float separation = 0;     // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a collision call receives: everything named here is the OTHER party. Pointers are valid for
// the duration of the call only.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    std::vector<ContactPoint> contacts;
    Vector3 point{0, 0, 0};       // the first contact's point
    Vector3 normal{0, 1, 0};      // the first contact's normal
    Vector3 relativeVelocity{0, 0, 0};  // the other body's velocity minus this one's, before the contact
    Vector3 impulse{0, 0, 0};     // total impulse the solver applied to this pair in the step
    int contactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint GetContact(int i) const { return contacts.at(static_cast<std::size_t>(i)); }
};

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    Vector3 center{0, 0, 0};  // local offset of the shape

    int layer() const { return gameObject() ? gameObject()->layer() : 0; }
    // The rigid body on this object or the nearest parent.
    Rigidbody* attachedRigidbody() const;
    // World-space axis-aligned box around the shape, from the Transform as it is now.
    Bounds bounds() const;
    // The point of the shape nearest to `position` (the position itself when it is inside).
    Vector3 ClosestPoint(const Vector3& position) const;
    // Ray test against this collider only.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // Internal: the world-space shape for a given pose, and the local settings it depends on.
    virtual detail::WorldShape MakeShape(const detail::Pose& pose) const = 0;
    struct ShapeKey {
        float v[8]{};
        bool operator==(const ShapeKey&) const = default;
    };
    virtual ShapeKey Key() const = 0;
    detail::WorldShape CurrentShape() const;

    // Queries see a collider switched on or off at once, not only after the next step.
    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();

private:
    friend class detail::PhysicsWorld;
    std::int32_t worldIndex_ = -1;
};

class BoxCollider final : public Collider {
public:
    Vector3 size{1, 1, 1};
    detail::WorldShape MakeShape(const detail::Pose& pose) const override;
    ShapeKey Key() const override;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    detail::WorldShape MakeShape(const detail::Pose& pose) const override;
    ShapeKey Key() const override;
};

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // 0 = x, 1 = y, 2 = z
    detail::WorldShape MakeShape(const detail::Pose& pose) const override;
    ShapeKey Key() const override;
};

}  // namespace engine
