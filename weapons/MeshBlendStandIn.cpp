/*
 * Fakes a morph by scaling the object. SetMesh puts the given mesh on the object's filter and
 * renderer, and each accepted weight rebuilds the local scale from the one kept in Awake.
 */
#include "weapons/MeshBlendStandIn.h"

#include <algorithm>

#include "engine/render/Renderer.h"

// Later weights multiply this scale, so it must be read before the first one changes the
// transform.
void MeshBlendStandIn::Awake() { baseScale = transform()->localScale(); }

void MeshBlendStandIn::SetMesh(std::shared_ptr<engine::Mesh> mesh, std::vector<std::shared_ptr<engine::Material>> materials) {
    mesh_ = std::move(mesh);
    materials_ = std::move(materials);
    auto* filter = gameObject()->GetComponent<engine::MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(mesh_);
    auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = gameObject()->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterials(materials_);
    renderer->castShadows = false;
}

float MeshBlendStandIn::GetBlendShapeWeight(int index) const {
    return index >= 0 && index < static_cast<int>(weights_.size()) ? weights_[static_cast<std::size_t>(index)] : 0.0f;
}

void MeshBlendStandIn::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount()) return;
    weights_.resize(shapeDeltas.size(), 0.0f);
    weights_[static_cast<std::size_t>(index)] = std::clamp(weight, 0.0f, 100.0f);
    engine::Vector3 factor{1, 1, 1};
    // Sums all shapes afresh from 1, so repeated calls don't compound: one shape with delta -0.5
    // at weight 50 gives 0.75.
    for (std::size_t i = 0; i < weights_.size(); ++i) factor += shapeDeltas[i] * (weights_[i] / 100.0f);
    transform()->SetLocalScale(baseScale * factor);
}
