#pragma once
// A polyline with a width and a colour ramp from the first point to the last.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    // When false the positions are in the object's local space.
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int n) { positions_.resize(static_cast<std::size_t>(std::max(n, 0)), Vector3(0)); }
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> ps) { positions_ = std::move(ps); }
    const std::vector<Vector3>& positions() const { return positions_; }
    std::vector<Vector3> worldPositions() const;
    Bounds bounds() const override;

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
