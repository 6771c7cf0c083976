#include "weapons/MeshBlendStandIn.h"

#include <algorithm>

#include "engine/render/Renderer.h"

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

void MeshBlendStandIn::SetBlendShapeWeight(int index, float weight) {
    if (index != 0) return;
    weight_ = std::clamp(weight, 0.0f, 100.0f);
    transform()->SetLocalScale(baseScale * DrawFactor());
}
