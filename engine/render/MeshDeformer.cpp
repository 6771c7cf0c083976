/*
 * Pushes a mesh's vertices out towards spheres around the live bulges and returns the result as a
 * new mesh, leaving the source untouched. Bulges are held as Refs, so one whose Ref has gone null
 * is skipped by Deformers and pruned by the next Deform.
 */
#include "engine/render/MeshDeformer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace engine {

void MeshDeformer::AddDeformer(SpherifyDeformer* deformer) {
    if (!deformer) return;
    Ref<SpherifyDeformer> ref(deformer);
    if (std::find(deformers_.begin(), deformers_.end(), ref) != deformers_.end()) return;
    deformers_.push_back(ref);
}

void MeshDeformer::RemoveDeformer(SpherifyDeformer* deformer) {
    Ref<SpherifyDeformer> ref(deformer);
    std::erase(deformers_, ref);
}

std::vector<SpherifyDeformer*> MeshDeformer::Deformers() const {
    std::vector<SpherifyDeformer*> live;
    for (const auto& ref : deformers_)
        if (SpherifyDeformer* d = ref.get(); d && d->isActiveAndEnabled()) live.push_back(d);
    return live;
}

std::shared_ptr<Mesh> MeshDeformer::Deform(const std::shared_ptr<Mesh>& source) {
    std::erase_if(deformers_, [](const Ref<SpherifyDeformer>& r) { return !r.get(); });
    if (!source) return source;
    const std::vector<SpherifyDeformer*> live = Deformers();
    // The caller gets the source itself here, not a copy. Any enabled bulge leads to a copy, even
    // when no vertex is within its reach.
    if (live.empty()) return source;
    ++computeCount_;
    auto out = std::make_shared<Mesh>(source->name() + " (deformed)");
    out->vertices = source->vertices;
    out->uv = source->uv;
    out->triangles = source->triangles;
    out->blendShapeCount = source->blendShapeCount;
    const Transform* host = transform();
    for (Vector3& v : out->vertices) {
        Vector3 world = host->TransformPoint(v);
        // Bulges act in world space and in list order, each on the position the previous one left,
        // so where they overlap the order of adding matters.
        for (const SpherifyDeformer* d : live) {
            const Vector3 centre = d->transform()->position();
            const float r = std::max(0.0f, d->radius);
            const Vector3 off = world - centre;
            const float dist = glm::length(off);
            // A vertex at the very centre has no direction to be pushed in.
            if (dist >= r || dist < 1e-6f) continue;
            const float s = std::clamp(d->strength, 0.0f, 1.0f);
            // With r = 2, strength 0.5 and a vertex 1 from the centre, the new distance is 1 + (2
            // - 1) * 0.5 = 1.5.
            world = centre + off / dist * (dist + (r - dist) * s);
        }
        v = host->InverseTransformPoint(world);
    }
    out->RecalculateNormals();
    out->RecalculateBounds();
    return out;
}

}  // namespace engine
