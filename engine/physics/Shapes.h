#pragma once
// Internal: world-space shapes and the exact tests between them.
#include <cstdint>

#include "engine/Math.h"
#include "engine/render/Bounds.h"

namespace engine::detail {

// A Transform's world pose, read once per step.
struct Pose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    Vector3 axis[3]{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    static Pose FromMatrix(const Matrix4x4& m);
};

enum class ShapeKind : std::uint8_t { Box, Round };  // Round: a sphere or capsule (a swept sphere)

struct WorldShape {
    ShapeKind kind = ShapeKind::Round;
    Vector3 center{0, 0, 0};
    Vector3 axis[3]{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box axes (unit)
    Vector3 half{0, 0, 0};                           // box half extents
    Vector3 p0{0, 0, 0}, p1{0, 0, 0};                // round: segment (equal for a sphere)
    float radius = 0;

    Bounds Aabb() const;
    float MinHalf() const;
    void Translate(const Vector3& d) {
        center += d;
        p0 += d;
        p1 += d;
    }
    bool SamePlace(const WorldShape& o) const;
};

WorldShape MakeBox(const Vector3& center, const Vector3* axes, const Vector3& half);
WorldShape MakeRound(const Vector3& p0, const Vector3& p1, float radius);

// Contact between two shapes: normal points from b toward a (the way a must move to separate).
struct ContactInfo {
    Vector3 normal{0, 1, 0};
    float depth = 0;
    Vector3 point{0, 0, 0};
};
bool Overlap(const WorldShape& a, const WorldShape& b, ContactInfo* out = nullptr);
// The shape moved by `t` of the way from `from` to `to` (positions only).
WorldShape Lerp(const WorldShape& from, const WorldShape& to, float t);

Vector3 ClosestPoint(const WorldShape& s, const Vector3& p);
Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p);

// Ray tests with a unit direction; a ray that starts inside the shape does not hit it.
bool RayShape(const WorldShape& s, const Vector3& o, const Vector3& d, float maxT, float& t, Vector3& n);
// A sphere of radius r moved along the ray; `point` is the touching point on the shape.
bool SphereCastShape(const WorldShape& s, const Vector3& o, const Vector3& d, float r, float maxT, float& t,
                     Vector3& n, Vector3& point);

}  // namespace engine::detail
