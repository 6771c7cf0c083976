/*
 * Converts between Euler angles and quaternions, builds a rotation from a view direction and
 * measures the angle between two rotations. Both Euler conversions use the order Y * X * Z, so one
 * undoes the other up to equivalent angles.
 */
#include "engine/Math.h"

namespace engine {

Quaternion EulerToQuaternion(const Vector3& d) {
    Quaternion qx = glm::angleAxis(d.x * Mathf::Deg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(d.y * Mathf::Deg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(d.z * Mathf::Deg2Rad, Vector3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself, so values this close to a full turn
    // become 0.
    if (a >= 360.0f - 1e-4f) a = 0.0f;
    return a;
}

Vector3 QuaternionToEuler(const Quaternion& qin) {
    Quaternion q = glm::normalize(qin);
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; rotation = Ry * Rx * Rz.
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything into Y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return Quaternion(1, 0, 0, 0);
    Vector3 f = forward / len;
    Vector3 r = glm::cross(up, f);
    // Looking straight along up leaves no sideways axis; world X then stands in for up.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(1, 0, 0), f);
    if (glm::length(r) < 1e-6f) r = Vector3(1, 0, 0);
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // q and -q are the same rotation, hence fabs above. The dot is the cosine of half the angle:
    // 0.7071 gives 45, doubled to 90 degrees.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

}  // namespace engine
