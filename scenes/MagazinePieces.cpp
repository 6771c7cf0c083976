/*
 * Registers a template for a small orange cube that can be picked out by its tag and its trigger
 * box, with the speed, power and jump time of its DroppedPiece set.
 */
#include "scenes/MagazinePieces.h"
#include "scenes/FlatMaterials.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "runner/DroppedPiece.h"

namespace scenes {

void RegisterDroppedPieceTemplate() {
    engine::Resources::RegisterTemplate(kDroppedPieceTemplate, [](engine::GameObject& root) {
        root.SetTag("MachineTrigger");
        auto* piece = root.AddComponent<DroppedPiece>();
        piece->power = 10;
        piece->moveSpeed = 8;
        piece->jumpToBandDuration = 0.5f;
        auto* box = root.AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {0.6f, 0.6f, 0.6f};
        auto* body = root.AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, so physics neither pushes the piece nor lets it fall; it
        // has to be moved through its transform.
        body->isKinematic = true;
        body->useGravity = false;
        // The cube is a child so that its scale of 0.5 doesn't shrink the trigger box on the root,
        // which stays at 0.6.
        engine::GameObject* look = engine::GameObject::Create("Look");
        look->transform()->SetParent(root.transform(), false);
        look->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        engine::AddPrimitive(*look, engine::PrimitiveType::Cube, FlatMaterial(engine::Color(0.95f, 0.6f, 0.15f, 1)));
    });
}

}  // namespace scenes
