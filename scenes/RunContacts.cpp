/*
 * Registers two effect templates by name and places one trigger box in the world. The template
 * builders are stored and run on a root object handed to them, whereas AddCoffeeBreakTrigger
 * creates its object at once.
 */
#include "scenes/RunContacts.h"
#include "scenes/FlatMaterials.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "scenes/WeaponModels.h"

namespace scenes {

void RegisterContactTemplates() {
    engine::Resources::RegisterTemplate(kThrowMoneyTemplate, [](engine::GameObject& root) {
        engine::GameObject* coin = engine::GameObject::Create("Coin");
        coin->transform()->SetParent(root.transform(), false);
        // Scale and turn sit on the child, so the root's own transform is left free. Squashed
        // along y and turned by 90 degrees about x, the cylinder shows its round face along z.
        coin->transform()->SetLocalScale({0.5f, 0.05f, 0.5f});
        coin->transform()->SetLocalEulerAngles({90, 0, 0});
        engine::AddPrimitive(*coin, engine::PrimitiveType::Cylinder, FlatMaterial(engine::Color(1.0f, 0.9f, 0.1f, 1)));
    });
    engine::Resources::RegisterTemplate(kMoneyGetVfxTemplate, [](engine::GameObject& root) {
        BuildBurst(root, "Burst", engine::Color(1.0f, 0.85f, 0.1f, 1), 16, 0.25f, 4.0f);
    });
}

engine::GameObject* AddCoffeeBreakTrigger() {
    engine::GameObject* go = engine::GameObject::Create("AdBreak");
    go->SetTag("AdBreak");
    go->transform()->SetPosition({0, 0, kAdBreakTriggerZ});
    auto* col = go->AddComponent<engine::BoxCollider>();
    col->isTrigger = true;
    // With the centre at y 2 the box spans x -7 to 7, y 0 to 4 and half a unit either side of its
    // z position.
    col->size = {14, 4, 1};
    col->center = {0, 2, 0};
    return go;
}

}  // namespace scenes
