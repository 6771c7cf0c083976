#pragma once
// Stands in for a morphing mesh: it holds the mesh and materials taken from a model and one weight
// (0-100) per blend shape. Each shape changes the drawn scale by its delta times weight / 100; the
// part blend's single shape draws the part at (1 - weight / 200) of its size, so the part grows
// into place while the weight runs down to 0.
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

    // Indices without a shape are ignored; weights are kept within 0..100.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
    int blendShapeCount() const { return static_cast<int>(shapeDeltas.size()); }
    // The fraction of its size the part blend's shape 0 draws the part at.
    float DrawFactor() const { return 1.0f - GetBlendShapeWeight(0) / 200.0f; }
    engine::Vector3 baseScale{1, 1, 1};
    // Each shape's change of the drawn scale at full weight, as a fraction of baseScale; set
    // before the first weight.
    std::vector<engine::Vector3> shapeDeltas{{-0.5f, -0.5f, -0.5f}};

private:
    std::shared_ptr<engine::Mesh> mesh_;
    std::vector<std::shared_ptr<engine::Material>> materials_;
    std::vector<float> weights_;
};
