#pragma once
// Renderers hold what a front-end draws for an object: a mesh (through the MeshFilter) and its
// materials. sharedMaterial() is the material as assigned (possibly used by many renderers);
// material() gives this renderer its own copy the first time it is asked for and returns that
// copy from then on, so per-object colour changes never leak into other objects.
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms);

    // This renderer's own copy of material 0 (a default material is made when there is none).
    Material* material();
    // Assigning makes the given material this renderer's own one; it is not copied again.
    void SetMaterial(std::shared_ptr<Material> m);
    // Own copies of every material slot.
    std::vector<Material*> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> ms);
    int materialCount() const { return static_cast<int>(materials_.size()); }
    bool HasInstancedMaterial(int index = 0) const;

    int sortingOrder = 0;
    bool castShadows = true;
    bool receiveShadows = true;

    // World-space box around what is drawn.
    virtual Bounds bounds() const;
    // In the view of some enabled camera whose culling mask holds the object's layer.
    bool isVisible() const;

    // Enabled and on an active object: the front-end draws it.
    bool ShouldDraw() const { return isActiveAndEnabled() && gameObject() && !gameObject()->IsDestroyPending(); }

private:
    friend struct RendererRegistry;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
    // Its slot in the list of live renderers: a scene of thousands is torn down without a search
    // per renderer.
    std::size_t registryIndex_ = 0;
};

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> m) {
        mesh_ = std::move(m);
        owned_ = false;
    }
    // This filter's own copy of the mesh, made on first access.
    Mesh* mesh();
    void SetMesh(std::shared_ptr<Mesh> m) {
        mesh_ = std::move(m);
        owned_ = true;
    }

private:
    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;
};

class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    // The mesh of the MeshFilter on the same object, or null.
    std::shared_ptr<Mesh> drawnMesh() const;
};

// Headless a skinned mesh is drawn as its bind pose, blended by the blend shape weights (0..100).
class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
    const std::vector<float>& blendShapeWeights() const { return weights_; }
    Bounds bounds() const override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<float> weights_;
};

// Gives an object a primitive look: a MeshFilter with the shared primitive and a MeshRenderer.
MeshRenderer* AddPrimitive(GameObject& go, PrimitiveType type, std::shared_ptr<Material> material = nullptr);

namespace detail {
// Registers the render systems and reset hook the first time any render component is made.
void EnsureRenderHooks();
// Every live renderer, in creation order.
const std::vector<Renderer*>& AllRenderers();
}  // namespace detail

}  // namespace engine
