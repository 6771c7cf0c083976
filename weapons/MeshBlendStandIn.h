#pragma once
// Stands in for a morphing mesh in the part blend: it holds the mesh and materials taken from a
// part model and one blend weight (0-100), and draws the part at (1 - weight / 200) of its size, so
// the part grows into place while the weight runs down to 0.
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

class MeshBlendStandIn : public engine::Component {
public:
    void Awake() override;

    // Draws that mesh with those materials on this object.
    void SetMesh(std::shared_ptr<engine::Mesh> mesh, std::vector<std::shared_ptr<engine::Material>> materials);
    std::shared_ptr<engine::Mesh> sharedMesh() const { return mesh_; }
    const std::vector<std::shared_ptr<engine::Material>>& sharedMaterials() const { return materials_; }

    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const { return index == 0 ? weight_ : 0.0f; }
    // The fraction of its size the part is drawn at.
    float DrawFactor() const { return 1.0f - weight_ / 200.0f; }
    engine::Vector3 baseScale{1, 1, 1};

private:
    std::shared_ptr<engine::Mesh> mesh_;
    std::vector<std::shared_ptr<engine::Material>> materials_;
    float weight_ = 0;
};
