/*
 * Records where an object has been and rebuilds the trail from that on request. LateUpdate stores
 * spaced points, and positions() adds the current place as a head that is never stored.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/Time.h"

namespace engine {

void TrailRenderer::OnEnable() {
    // A pooled object comes back somewhere else: no streak from its old place.
    points_.clear();
}

void TrailRenderer::LateUpdate() { Record(); }

void TrailRenderer::Record() {
    const float now = Time::time();
    // Runs before the emitting check so old points expire even when no new ones are laid.
    std::erase_if(points_, [&](const TrailPoint& p) { return now - p.time >= time; });
    if (!emitting) return;
    Vector3 here = transform()->position();
    // At spacing 0.1, steps of 0.04 lay a point every third frame.
    if (points_.empty() || glm::length(here - points_.back().position) >= minVertexDistance) points_.push_back({here, now});
}

std::vector<Vector3> TrailRenderer::positions() const {
    std::vector<Vector3> out;
    out.reserve(points_.size() + 1);
    for (const TrailPoint& p : points_) out.push_back(p.position);
    if (emitting && gameObject()) {
        Vector3 here = transform()->position();
        // Skips a head lying on the last point, which would make a zero-length segment.
        if (out.empty() || glm::length(here - out.back()) > 1e-6f) out.push_back(here);
    }
    return out;
}

Bounds TrailRenderer::bounds() const {
    auto ps = positions();
    if (ps.empty()) return Renderer::bounds();
    Bounds b(ps[0], Vector3(0));
    for (const Vector3& p : ps) b.Encapsulate(p);
    // Half the wider end pads every axis.
    float w = std::max(startWidth, endWidth) * 0.5f;
    b.extents += Vector3(w);
    return b;
}

}  // namespace engine
