/*
 * Keeps the list of live renderers and the rules for who owns a material or mesh. Renderers enter
 * the registry in their constructor and leave it in their destructor, and RenderWorld reads the
 * list through AllRenderers. Each renderer pairs materials_ with owned_, slot for slot: asking for
 * a private copy clones a shared entry once and marks it owned, while assigning a shared one
 * clears the mark. Any code that resizes one vector must resize the other. MeshFilter applies the
 * same idea to a single mesh.
 */
#include "engine/render/Renderer.h"

#include <array>

#include "engine/Debug.h"
#include "engine/Layers.h"
#include "engine/render/Camera.h"

namespace engine {

// Creation order is kept: a destroyed renderer leaves a hole, closed up when the list is next read.
struct RendererRegistry {
    // Each non-null entry sits at the slot its registryIndex_ names; null entries are counted in
    // holes.
    std::vector<Renderer*> all;
    std::size_t holes = 0;

    static RendererRegistry& Get() {
        static RendererRegistry r;
        return r;
    }
    void Add(Renderer* r) {
        r->registryIndex_ = all.size();
        all.push_back(r);
    }
    void Remove(Renderer* r) {
        // The slot is trusted only if it still holds this renderer; otherwise the whole list is
        // searched. Removing B from [A, B, C] leaves [A, null, C] without moving C.
        if (r->registryIndex_ < all.size() && all[r->registryIndex_] == r) {
            all[r->registryIndex_] = nullptr;
            ++holes;
        } else {
            std::erase(all, r);
        }
    }
    const std::vector<Renderer*>& Live() {
        // The result refers to the registry's own vector. Creating a renderer while looping over
        // it can reallocate the storage, and destroying one leaves a null in it.
        if (holes == 0) return all;
        std::erase(all, nullptr);
        // Closing holes shifts later entries, so [A, null, C] becomes [A, C] and C's index goes
        // from 2 to 1. Without renumbering, Remove would miss C's slot and fall back to the
        // search.
        for (std::size_t i = 0; i < all.size(); ++i) all[i]->registryIndex_ = i;
        holes = 0;
        return all;
    }
};

namespace {

// Plane tests of a box against the view volume of a world-to-clip matrix.
bool BoxInFrustum(const Bounds& b, const Matrix4x4& vp) {
    glm::mat4 m = glm::transpose(vp);  // rows of vp
    // Each plane is one side of -w <= x, y, z <= w in clip space, with its normal pointing inward.
    // They are not normalised, since only the sign of the test matters.
    std::array<Vector4, 6> planes{m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (const Vector4& p : planes) {
        Vector3 n(p);
        // The box corner farthest along the plane normal.
        Vector3 c = b.center + Vector3(n.x >= 0 ? b.extents.x : -b.extents.x, n.y >= 0 ? b.extents.y : -b.extents.y,
                                       n.z >= 0 ? b.extents.z : -b.extents.z);
        // If even the farthest corner is behind a plane, the whole box is. For normal (1, 0, 0)
        // and w 1, a box centred at x = -3 with extent 1 gives -2 + 1 = -1 and is rejected. A box
        // outside the volume but behind no single plane still passes, so the test errs towards
        // visible.
        if (glm::dot(n, c) + p.w < 0) return false;
    }
    return true;
}
}  // namespace

const std::vector<Renderer*>& detail::AllRenderers() { return RendererRegistry::Get().Live(); }

Renderer::Renderer() {
    detail::EnsureRenderHooks();
    RendererRegistry::Get().Add(this);
}

Renderer::~Renderer() { RendererRegistry::Get().Remove(this); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        owned_.push_back(false);
    } else {
        // Only slot 0 changes; further slots keep their materials. Clearing the mark makes the
        // next material() call clone again.
        materials_[0] = std::move(m);
        owned_[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
    materials_ = std::move(ms);
    owned_.assign(materials_.size(), false);
}

Material* Renderer::material() {
    if (materials_.empty()) {
        materials_.push_back(std::make_shared<Material>("Default-Material"));
        owned_.push_back(true);
    }
    if (!materials_[0]) {
        materials_[0] = std::make_shared<Material>("Default-Material");
        owned_[0] = true;
    }
    // Defaults made above are already marked owned, so only an assigned shared material is cloned.
    // The slot keeps the copy alive; the returned raw pointer should not be held past a
    // reassignment.
    if (!owned_[0]) {
        materials_[0] = materials_[0]->Clone();
        owned_[0] = true;
    }
    return materials_[0].get();
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    SetSharedMaterial(std::move(m));
    // SetSharedMaterial guarantees slot 0 exists but clears its mark, so this must come second. A
    // null material stays unowned.
    owned_[0] = materials_[0] != nullptr;
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    // With no slots this returns an empty list, unlike material(), which creates one.
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (!materials_[i]) {
            materials_[i] = std::make_shared<Material>("Default-Material");
            owned_[i] = true;
        } else if (!owned_[i]) {
            materials_[i] = materials_[i]->Clone();
            owned_[i] = true;
        }
        out.push_back(materials_[i].get());
    }
    return out;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> ms) {
    materials_ = std::move(ms);
    owned_.clear();
    for (auto& m : materials_) owned_.push_back(m != nullptr);
}

bool Renderer::HasInstancedMaterial(int index) const {
    return index >= 0 && index < static_cast<int>(owned_.size()) && owned_[static_cast<std::size_t>(index)];
}

// Fallback for renderers without geometry: a box of zero size at the object's position.
Bounds Renderer::bounds() const { return Bounds(transform()->position(), Vector3(0)); }

bool Renderer::isVisible() const {
    if (!ShouldDraw()) return false;
    Bounds b = bounds();
    for (Camera* cam : Camera::allCameras()) {
        if (!LayerMask::Contains(cam->cullingMask, gameObject()->layer())) continue;
        if (BoxInFrustum(b, cam->projectionMatrix() * cam->worldToCameraMatrix())) return true;
    }
    return false;
}

Mesh* MeshFilter::mesh() {
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        owned_ = true;
    } else if (!owned_) {
        // The copy is built field by field, so a field added to Mesh needs a line here to survive.
        // It replaces mesh_, which sharedMesh() also returns, so edits to it are what gets drawn.
        auto copy = std::make_shared<Mesh>(mesh_->name() + " Instance");
        copy->vertices = mesh_->vertices;
        copy->normals = mesh_->normals;
        copy->uv = mesh_->uv;
        copy->triangles = mesh_->triangles;
        copy->bounds = mesh_->bounds;
        copy->blendShapeCount = mesh_->blendShapeCount;
        mesh_ = std::move(copy);
        owned_ = true;
    }
    return mesh_.get();
}

std::shared_ptr<Mesh> MeshRenderer::drawnMesh() const {
    auto* f = GetComponent<MeshFilter>();
    return f ? f->sharedMesh() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    auto mesh = drawnMesh();
    if (!mesh) return Renderer::bounds();
    return mesh->bounds.Transformed(transform()->localToWorldMatrix());
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0) {
        Debug::LogWarning("SkinnedMeshRenderer: negative blend shape index");
        return;
    }
    // Skipped indices are filled with 0: setting index 3 on an empty list makes four weights. The
    // weight itself is stored unclamped.
    if (static_cast<std::size_t>(index) >= weights_.size()) weights_.resize(static_cast<std::size_t>(index) + 1, 0.0f);
    weights_[static_cast<std::size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < weights_.size() ? weights_[static_cast<std::size_t>(index)] : 0.0f;
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!mesh_) return Renderer::bounds();
    return mesh_->bounds.Transformed(transform()->localToWorldMatrix());
}

MeshRenderer* AddPrimitive(GameObject& go, PrimitiveType type, std::shared_ptr<Material> material) {
    // Existing components are reused, so a second call swaps the mesh and material 0 instead of
    // stacking components.
    auto* filter = go.GetComponent<MeshFilter>();
    if (!filter) filter = go.AddComponent<MeshFilter>();
    filter->SetSharedMesh(Mesh::Primitive(type));
    auto* r = go.GetComponent<MeshRenderer>();
    if (!r) r = go.AddComponent<MeshRenderer>();
    r->SetSharedMaterial(material ? std::move(material) : Material::Flat(Color::White()));
    return r;
}

}  // namespace engine
