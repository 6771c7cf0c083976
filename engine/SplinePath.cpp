/*
 * Turns authored points into a curve that can be walked at an even speed. Rebuild samples the
 * curve into a table of running world distance against curve parameter; ParamAtDistance reads that
 * table backwards, from distance to parameter, and the point and heading queries build on it. The
 * table is made inside const methods, so the first distance query after a change pays for the
 * sampling. The follower keeps a travelled distance, adds speed times frame time, and places its
 * own transform from the path.
 */
#include "engine/SplinePath.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

namespace engine {

namespace {
constexpr int kSamplesPerSegment = 24;

Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u) {
    const float u2 = u * u, u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 + (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}
}  // namespace

Vector3 SplinePath::LocalAt(float t) const {
    const int n = static_cast<int>(points.size());
    if (n == 0) return {0, 0, 0};
    if (n == 1) return points[0];
    const int segments = n - 1;
    // With four points there are three segments, so t = 0.5 gives s = 1.5, which is segment 1 at u
    // = 0.5.
    const float s = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(segments);
    // At t = 1, s equals the segment count; the min keeps i on the last segment with u = 1, so
    // points[i + 1] stays in range.
    const int i = std::min(static_cast<int>(s), segments - 1);
    const float u = s - static_cast<float>(i);
    // The ends are mirrored so the curve starts and ends on its first and last points.
    const Vector3& p1 = points[i];
    const Vector3& p2 = points[i + 1];
    const Vector3 p0 = i > 0 ? points[i - 1] : 2.0f * p1 - p2;
    const Vector3 p3 = i + 2 < n ? points[i + 2] : 2.0f * p2 - p1;
    return CatmullRom(p0, p1, p2, p3, u);
}

Vector3 SplinePath::Evaluate(float t) const { return transform()->TransformPoint(LocalAt(t)); }

void SplinePath::Rebuild() const {
    const Matrix4x4 m = transform()->localToWorldMatrix();
    // The table holds world distances, so moving or scaling the object outdates it just as editing
    // a point does.
    if (!table_.empty() && cachedPoints_ == points && cachedMatrix_ == m) return;
    cachedPoints_ = points;
    cachedMatrix_ = m;
    table_.clear();
    const int segments = std::max(0, static_cast<int>(points.size()) - 1);
    // Four points give 3 * 24 = 72 steps and 73 samples, counting the one at 0.
    const int steps = std::max(1, segments * kSamplesPerSegment);
    float d = 0;
    // Evaluate works straight from the parameter and never reads the table, so calling it here
    // cannot recurse.
    Vector3 prev = Evaluate(0);
    table_.push_back({0, 0});
    for (int k = 1; k <= steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        const Vector3 p = Evaluate(t);
        d += glm::length(p - prev);
        prev = p;
        table_.push_back({d, t});
    }
}

float SplinePath::Length() const {
    if (points.size() < 2) return 0;
    Rebuild();
    return table_.back().distance;
}

float SplinePath::ParamAtDistance(float distance) const {
    if (points.size() < 2) return 0;
    Rebuild();
    const float total = table_.back().distance;
    if (total <= 0) return 0;
    const float d = std::clamp(distance, 0.0f, total);
    // Finds the first sample at or beyond d, then blends with the one before it. Between samples
    // (2, t 0.25) and (4, t 0.5), d = 3 gives f = 0.5 and t = 0.375.
    auto it = std::lower_bound(table_.begin(), table_.end(), d, [](const Sample& s, float v) { return s.distance < v; });
    if (it == table_.begin()) return 0;
    if (it == table_.end()) return 1;
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    const float span = b.distance - a.distance;
    const float f = span > 0 ? (d - a.distance) / span : 0;
    return a.t + (b.t - a.t) * f;
}

Vector3 SplinePath::PointAtDistance(float distance) const { return Evaluate(ParamAtDistance(distance)); }

Vector3 SplinePath::HeadingAtDistance(float distance) const {
    const float total = Length();
    if (total <= 0) return {0, 0, 1};
    const float step = std::min(0.05f, total * 0.01f);
    // At either end one side is clamped, so the difference becomes one-sided instead of leaving
    // the path.
    float a = std::clamp(distance - step, 0.0f, total);
    float b = std::clamp(distance + step, 0.0f, total);
    Vector3 dir = PointAtDistance(b) - PointAtDistance(a);
    const float len = glm::length(dir);
    return len > 1e-6f ? dir / len : Vector3(0, 0, 1);
}

void SplineFollower::Restart() {
    distance_ = 0;
    reached_ = false;
    Place();
}

void SplineFollower::Place() {
    SplinePath* path = spline.get();
    if (!path) return;
    position_ = path->PointAtDistance(distance_);
    heading_ = path->HeadingAtDistance(distance_);
    transform()->SetPosition(position_);
    transform()->SetRotation(LookRotation(heading_));
}

void SplineFollower::Update() {
    SplinePath* path = spline.get();
    if (!follow || reached_ || !path) return;
    const float length = path->Length();
    distance_ += followSpeed * Time::deltaTime();
    if (distance_ >= length) {
        distance_ = length;
        reached_ = true;
    }
    Place();
    // Raised last, when the final pose and reached_ are already set, so a listener sees the
    // arrived state and may call Restart.
    if (reached_) onEndReached.Invoke();
}

}  // namespace engine
