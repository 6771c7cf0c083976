/*
 * Stores the line's points and derives world-space points and bounds from them on each call,
 * applying the object's matrix only when the points are local.
 */
#include "engine/render/LineRenderer.h"

#include "engine/Debug.h"

namespace engine {

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogWarning("LineRenderer: position index out of range");
        return;
    }
    positions_[static_cast<std::size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3(0);
    return positions_[static_cast<std::size_t>(index)];
}

std::vector<Vector3> LineRenderer::worldPositions() const {
    if (useWorldSpace) return positions_;
    Matrix4x4 m = transform()->localToWorldMatrix();
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    for (const Vector3& p : positions_) out.push_back(Vector3(m * Vector4(p, 1)));
    return out;
}

Bounds LineRenderer::bounds() const {
    auto ps = worldPositions();
    if (ps.empty()) return Renderer::bounds();
    // Starts at the first point, not the origin, which would otherwise be included in the box.
    Bounds b(ps[0], Vector3(0));
    for (const Vector3& p : ps) b.Encapsulate(p);
    // Extents are half sizes, so widths 2 and 1 grow the box by 1 on each side.
    b.extents += Vector3(std::max(startWidth, endWidth) * 0.5f);
    return b;
}

}  // namespace engine
