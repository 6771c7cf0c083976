/*
 * Keeps the home stand's displays in step with the current weapon. A model's centre is worked out
 * on request and stored in local space, so the markers, which read it late in each frame, follow
 * the model as it moves, turns or scales. The labels ask the manager for the current weapon each
 * frame, while a hologram is rebuilt only when a mesh is set.
 */
#include "weapons/WeaponDisplays.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "frame/GameManager.h"
#include "frame/LocalizationManager.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"

// The first renderer's bounds seed the box, since a default box would pull its own position into
// the result. Meshes spanning x 0 to 2 and 4 to 6 give 0 to 6, centre 3. With no renderer the
// centre is the model's origin, and it still counts as calculated.
void CenterCalculator::Calculate() {
    bool any = false;
    engine::Bounds b;
    for (auto* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::Bounds rb = r->bounds();
        if (!any) {
            b = rb;
            any = true;
        } else {
            b.Encapsulate(rb);
        }
    }
    localCenter = any ? transform()->InverseTransformPoint(b.center) : engine::Vector3(0, 0, 0);
    calculated = true;
}

engine::Vector3 CenterCalculator::WorldCenter() const { return transform()->TransformPoint(localCenter); }

void HideInRun::Start() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    // The handlers hold a reference instead of the raw object, so an event after its destruction
    // does nothing.
    engine::Ref<engine::GameObject> self(gameObject());
    goRun_ = gm->OnGoRun.Subscribe([self] {
        if (engine::GameObject* go = self.get()) go->SetActive(false);
    });
    goIdle_ = gm->OnGoIdle.Subscribe([self] {
        if (engine::GameObject* go = self.get()) go->SetActive(true);
    });
}

void WeaponPart::LateUpdate() {
    engine::Transform* t = target.get();
    if (!t) return;
    auto* c = t->GetComponent<CenterCalculator>();
    transform()->SetPosition(c && c->calculated ? c->WorldCenter() : t->position());
}

std::string WeaponPartUi::LabelFor(int level) {
    // Levels count from 0, so level 0 reads as 1; a negative level gives an empty label.
    return level < 0 ? std::string() : LocalizationManager::GetLocalizadText("Lv.", level + 1);
}

void WeaponPartUi::LateUpdate() {
    engine::WorldText* text = label.get();
    if (!text) return;
    WeaponManager* m = WeaponManager::Instance.get();
    WeaponController* w = m ? m->GetCurrentWeapon() : nullptr;
    const std::string s = w ? LabelFor(w->PartLevel(partIndex)) : std::string();
    if (text->text != s) text->text = s;
}

void HologramDisplay::SetMesh(engine::Transform* partModel) {
    Clear();
    if (!partModel) return;
    WeaponManager* m = WeaponManager::Instance.get();
    std::shared_ptr<engine::Material> mat = m ? m->saydamMat : nullptr;
    // The model of a level not fitted yet is hidden itself; what it would show is what counts.
    std::vector<engine::MeshRenderer*> shown;
    std::vector<engine::Transform*> open{partModel};
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        for (auto* r : t->gameObject()->GetComponents<engine::MeshRenderer>()) shown.push_back(r);
        // A hidden child cuts off its whole branch; the root is taken without this test.
        for (engine::Transform* ch : t->children())
            if (ch->gameObject()->activeSelf()) open.push_back(ch);
    }
    for (auto* r : shown) {
        std::shared_ptr<engine::Mesh> mesh = r->drawnMesh();
        if (!mesh) continue;
        engine::GameObject* copy = engine::GameObject::Create("Hologram", gameObject()->scene());
        copy->transform()->SetParent(transform(), false);
        copy->transform()->SetPosition(r->transform()->position());
        copy->transform()->SetRotation(r->transform()->rotation());
        // The copy's world size is the part's, whatever this display's own scale.
        const engine::Vector3 own = transform()->lossyScale();
        const engine::Vector3 part = r->transform()->lossyScale();
        // A part of scale 3 under a display of scale 2 gets 1.5. An axis with zero scale takes the
        // part's scale undivided.
        copy->transform()->SetLocalScale({own.x != 0 ? part.x / own.x : part.x, own.y != 0 ? part.y / own.y : part.y,
                                          own.z != 0 ? part.z / own.z : part.z});
        copy->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        auto* renderer = copy->AddComponent<engine::MeshRenderer>();
        std::vector<std::shared_ptr<engine::Material>> mats;
        // One entry per slot keeps each submesh drawn.
        for (std::size_t i = 0; i < r->sharedMaterials().size(); ++i) mats.push_back(mat ? mat : r->sharedMaterials()[i]);
        renderer->SetSharedMaterials(std::move(mats));
        renderer->castShadows = false;
        meshes_.push_back(mesh);
        copies_.push_back(copy);
    }
}

void HologramDisplay::Clear() {
    for (auto& c : copies_)
        if (c) engine::Destroy(c.get());
    copies_.clear();
    meshes_.clear();
}
