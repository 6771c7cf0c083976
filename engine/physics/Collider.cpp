/*
 * Builds world-space shapes from each collider's local settings and its Transform, and answers
 * single-collider queries with them. Bounds, nearest point and ray tests go through CurrentShape,
 * which takes the pose afresh and calls the subclass's MakeShape, so they need no physics step
 * first. Construction and destruction enter and remove the collider in the PhysicsWorld.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/World.h"

namespace engine {

namespace {
// Scales along the pose's own axes first, then rotates and moves.
Vector3 PosePoint(const detail::Pose& p, const Vector3& local) {
    return p.position + p.axis[0] * (local.x * p.scale.x) + p.axis[1] * (local.y * p.scale.y) +
           p.axis[2] * (local.z * p.scale.z);
}
}  // namespace

Collider::Collider() { worldIndex_ = detail::PhysicsWorld::Get().Register(this); }

Collider::~Collider() { detail::PhysicsWorld::Get().Unregister(worldIndex_); }

void Collider::OnEnable() { detail::PhysicsWorld::Get().MarkDirty(); }
void Collider::OnDisable() { detail::PhysicsWorld::Get().MarkDirty(); }

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at this object, so its own body wins over a parent's.
    for (const GameObject* go = gameObject(); go;) {
        if (auto* rb = go->GetComponent<Rigidbody>()) return rb;
        Transform* p = go->transform()->parent();
        go = p ? p->gameObject() : nullptr;
    }
    return nullptr;
}

detail::WorldShape Collider::CurrentShape() const {
    detail::Pose pose;
    if (transform()) pose = detail::Pose::FromMatrix(transform()->localToWorldMatrix());
    return MakeShape(pose);
}

Bounds Collider::bounds() const { return CurrentShape().Aabb(); }

Vector3 Collider::ClosestPoint(const Vector3& position) const { return detail::ClosestPoint(CurrentShape(), position); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    float t;
    Vector3 n;
    if (!detail::RayShape(CurrentShape(), ray.origin, ray.direction, maxDistance, t, n)) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = n;
    return true;
}

// Must hold each local setting MakeShape reads. The last number differs per shape type, so a box
// and a sphere never compare equal.
Collider::ShapeKey BoxCollider::Key() const {
    return {{center.x, center.y, center.z, size.x, size.y, size.z, 0, 0}};
}
Collider::ShapeKey SphereCollider::Key() const { return {{center.x, center.y, center.z, radius, 0, 0, 0, 1}}; }
Collider::ShapeKey CapsuleCollider::Key() const {
    return {{center.x, center.y, center.z, radius, height, static_cast<float>(direction), 0, 2}};
}

detail::WorldShape BoxCollider::MakeShape(const detail::Pose& pose) const {
    // Absolute scale keeps the half sizes positive under mirroring.
    Vector3 half = size * 0.5f * glm::abs(pose.scale);
    return detail::MakeBox(PosePoint(pose, center), pose.axis, half);
}

detail::WorldShape SphereCollider::MakeShape(const detail::Pose& pose) const {
    Vector3 s = glm::abs(pose.scale);
    // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1, 2, 3) becomes
    // 1.5.
    float r = radius * std::max(s.x, std::max(s.y, s.z));
    Vector3 c = PosePoint(pose, center);
    return detail::MakeRound(c, c, r);
}

detail::WorldShape CapsuleCollider::MakeShape(const detail::Pose& pose) const {
    int axis = std::clamp(direction, 0, 2);
    Vector3 s = glm::abs(pose.scale);
    float radial = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) radial = std::max(radial, s[i]);
    float r = radius * radial;
    // Height includes the caps: height 2 and radius 0.5 leave a half line of 0.5. When the caps
    // use up the height, this is 0 and the capsule becomes a sphere.
    float halfLine = std::max(height * s[axis] * 0.5f - r, 0.0f);
    Vector3 c = PosePoint(pose, center);
    return detail::MakeRound(c - pose.axis[axis] * halfLine, c + pose.axis[axis] * halfLine, r);
}

}  // namespace engine
