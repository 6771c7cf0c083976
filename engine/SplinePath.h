#pragma once
// A path through authored points (a uniform Catmull-Rom curve, measured by arc
// length), and a follower that moves an object along it at a speed.
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class SplinePath : public Component {
public:
    // Authored points, in this object's local space. The curve passes through each of them.
    std::vector<Vector3> points;

    // Arc length of the whole path in world units (0 with fewer than two points).
    float Length() const;
    // The world point at this arc length, clamped to the path.
    Vector3 PointAtDistance(float distance) const;
    // The unit direction of travel at this arc length (forward when the path is degenerate).
    Vector3 HeadingAtDistance(float distance) const;
    // The world point at a curve parameter 0..1 over the whole path (equal per segment, not by length).
    Vector3 Evaluate(float t) const;

private:
    struct Sample {
        float distance;
        float t;
    };
    void Rebuild() const;
    Vector3 LocalAt(float t) const;
    float ParamAtDistance(float distance) const;
    // The table is rebuilt when the points or the object's placement change.
    mutable std::vector<Sample> table_;
    mutable std::vector<Vector3> cachedPoints_;
    mutable Matrix4x4 cachedMatrix_{1.0f};
};

class SplineFollower : public Component {
public:
    Ref<SplinePath> spline;
    // Units per second along the path.
    float followSpeed = 1;
    // Off: the follower stands where it is.
    bool follow = true;

    // Raised once each time the follower reaches the end of the path.
    Event<> onEndReached;

    // Back to the path's start; the end event may be raised again.
    void Restart();
    float distance() const { return distance_; }
    bool reachedEnd() const { return reached_; }
    Vector3 position() const { return position_; }
    Vector3 heading() const { return heading_; }

    void Update() override;

private:
    void Place();
    float distance_ = 0;
    bool reached_ = false;
    Vector3 position_{0, 0, 0};
    Vector3 heading_{0, 0, 1};
};

}  // namespace engine
