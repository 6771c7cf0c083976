#pragma once
// A trail left behind a moving object: points recorded from the Transform after each frame's
// movement, each fading out `time` seconds (scaled) after it was laid.
#include <vector>

#include "engine/Curves.h"
#include "engine/render/Renderer.h"

namespace engine {

struct TrailPoint {
    Vector3 position;
    float time = 0;  // Time::time when laid
};

class TrailRenderer : public Renderer {
public:
    float time = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    // While false no new points are laid; the old ones still fade.
    bool emitting = true;

    void Clear() { points_.clear(); }
    // Recorded points, oldest first, and the object's current place as the live head.
    std::vector<Vector3> positions() const;
    const std::vector<TrailPoint>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(positions().size()); }
    // Width and colour at t along the trail: 0 at the head, 1 at the oldest end.
    float WidthAt(float t) const { return Mathf::LerpUnclamped(startWidth, endWidth, Mathf::Clamp01(t)); }
    Color ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }
    Bounds bounds() const override;

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Record();
    std::vector<TrailPoint> points_;
};

}  // namespace engine
