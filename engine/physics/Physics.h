#pragma once
// The physics scene: settings and queries. The fixed step (hooked into the engine's FixedUpdate
// phase once the first collider exists) moves bodies, finds contacts and sends the contact calls.
//
// Contact calls, per pair and per step, in the order of the colliders' creation (lower first), to
// every enabled component of the collider's object (and of its rigid body's object if that is a
// different one):
// - OnTriggerEnter/Stay/Exit when either collider is a trigger and either has a rigid body
//   (kinematic counts);
// - OnCollisionEnter/Stay/Exit for two solid colliders when either has a dynamic body.
// A pair ends (Exit) when the shapes separate, when a collider is disabled or its object
// deactivated, or when a rigid body that made the pair count goes away. Exit goes to each party
// whose object is still active; a deactivated object gets none. A destroyed collider (or one
// whose Destroy is pending) ends its pairs silently for both parties: nothing is ever called on
// or passed as a destroyed object. Within a step, a pair whose party was deactivated or destroyed
// by an earlier call is skipped. Moves since the last step are swept, so a fast body still enters
// (and then leaves) a thin trigger.
#include <limits>
#include <vector>

#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Transform* transform() const { return collider ? collider->transform() : nullptr; }
    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
    GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
};

class Physics {
public:
    static inline Vector3 gravity{0, -9.81f, 0};
    static inline bool queriesHitTriggers = true;
    // Queries see the colliders as of the last step or the first query of a frame; with this set
    // every query re-reads the Transforms first.
    static inline bool autoSyncTransforms = false;
    // A move longer than this in one step counts as a teleport and is not swept.
    static inline float maxSweepDistance = 25.0f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // A horizontal plane that dynamic bodies rest on (not a collider: no calls, no query hits).
    static void SetGroundPlane(float height);
    static void ClearGroundPlane();
    static bool HasGroundPlane();
    static float GroundPlaneHeight();

    // Runs one physics step now (the fixed step does this on its own).
    static void Simulate(float step);
    static void SyncTransforms();

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = LayerMask::DefaultRaycastLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Infinity,
                                              int layerMask = LayerMask::DefaultRaycastLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = LayerMask::DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // A sphere moved along the ray; colliders it overlaps at the start are not hit.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = LayerMask::DefaultRaycastLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Infinity,
                           int layerMask = LayerMask::DefaultRaycastLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // Colliders touching the shape, in creation order.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = LayerMask::Everything,
                                                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                                             int layerMask = LayerMask::Everything,
                                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                                 int layerMask = LayerMask::Everything,
                                                 QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& position, float radius, int layerMask = LayerMask::DefaultRaycastLayers,
                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
