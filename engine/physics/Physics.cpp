/*
 * Static front of the physics world: it checks and normalizes query arguments, then passes them to
 * the one PhysicsWorld. The ray overloads unpack into the origin and direction forms, so
 * validation sits in one place for each kind of query. Overlap queries build a temporary shape
 * with the same helpers the colliders use.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Shapes.h"
#include "engine/physics/World.h"

namespace engine {

namespace {
detail::PhysicsWorld& W() { return detail::PhysicsWorld::Get(); }
// Written as a negated comparison so that a NaN length counts as bad too.
bool BadDirection(const Vector3& d) { return !(glm::length(d) > 1e-12f); }
}  // namespace

void Physics::SetGroundPlane(float height) {
    W().groundEnabled = true;
    W().groundHeight = height;
    // Bodies at rest are woken so that they can react to the new plane.
    for (Rigidbody* rb : FindObjectsOfType<Rigidbody>()) rb->WakeUp();
}
void Physics::ClearGroundPlane() {
    W().groundEnabled = false;
    // A body sleeping on the plane has lost its support and must be woken to fall.
    for (Rigidbody* rb : FindObjectsOfType<Rigidbody>()) rb->WakeUp();
}
bool Physics::HasGroundPlane() { return W().groundEnabled; }
float Physics::GroundPlaneHeight() { return W().groundHeight; }

void Physics::Simulate(float step) { W().Step(step); }
void Physics::SyncTransforms() { W().SyncAll(); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    // A zero direction must be caught before normalize divides by its length. The negated test
    // refuses a negative or NaN distance, while zero and infinity pass.
    if (BadDirection(direction) || !(maxDistance >= 0)) return false;
    return W().Raycast(origin, glm::normalize(direction), maxDistance, layerMask, q, hit);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    // The caller wants only yes or no, so the hit details are thrown away.
    RaycastHit h;
    return Raycast(origin, direction, h, maxDistance, layerMask, q);
}
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, q);
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction q) {
    if (BadDirection(direction) || !(maxDistance >= 0)) return {};
    return W().RaycastAll(origin, glm::normalize(direction), maxDistance, layerMask, q);
}
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction q) {
    Vector3 d = end - start;
    float len = glm::length(d);
    // Coinciding end points have no direction and count as no hit.
    if (len <= 0) return false;
    // The segment's length becomes the ray's limit: from (0, 0, 0) to (0, 0, 5) casts along (0, 0,
    // 1) for 5, so nothing past `end` is reported.
    return Raycast(start, d / len, hit, len, layerMask, q);
}
bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
    // A zero radius is accepted; a negative or NaN one is refused.
    if (BadDirection(direction) || !(maxDistance >= 0) || !(radius >= 0)) return false;
    return W().SphereCast(origin, radius, glm::normalize(direction), maxDistance, layerMask, q, hit);
}
bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction q) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, q);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    // A round shape whose two end points coincide is a sphere.
    return W().Overlap(detail::MakeRound(center, center, radius), layerMask, q, false);
}
std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask, QueryTriggerInteraction q) {
    // Normalized first, because a quaternion of another length would not give unit axes below.
    Quaternion r = glm::normalize(orientation);
    Vector3 axes[3] = {r * Vector3(1, 0, 0), r * Vector3(0, 1, 0), r * Vector3(0, 0, 1)};
    return W().Overlap(detail::MakeBox(center, axes, halfExtents), layerMask, q, false);
}
std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               int layerMask, QueryTriggerInteraction q) {
    return W().Overlap(detail::MakeRound(point0, point1, radius), layerMask, q, false);
}
bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction q) {
    // Only whether the list is empty matters here, so this is the one call that passes true as
    // Overlap's last argument.
    return !W().Overlap(detail::MakeRound(position, position, radius), layerMask, q, true).empty();
}

}  // namespace engine
