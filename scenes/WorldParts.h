/*
 * Creates a named object under a parent and returns it, still owned by the scene tree, so that
 * calls can be nested to build larger shapes; both Part overloads go through Empty.
 */
#pragma once
// Small builders for authored world content: an empty child and a primitive part under a parent.
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "scenes/FlatMaterials.h"

namespace scenes::parts {

// The position is applied after parenting, so it counts in the parent's space.
inline engine::GameObject* Empty(engine::GameObject& parent, const std::string& name, const engine::Vector3& localPos = {0, 0, 0}) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent.transform(), false);
    go->transform()->SetLocalPosition(localPos);
    return go;
}

// The scale is set on the part itself, so anything later parented to it is scaled too; use an
// Empty as the parent for unscaled children.
inline engine::GameObject* Part(engine::GameObject& parent, const std::string& name, engine::PrimitiveType type,
                                const engine::Vector3& localPos, const engine::Vector3& localScale,
                                std::shared_ptr<engine::Material> material) {
    engine::GameObject* go = Empty(parent, name, localPos);
    go->transform()->SetLocalScale(localScale);
    engine::AddPrimitive(*go, type, std::move(material));
    return go;
}

// A flat colour; one with alpha below 1 draws transparent.
inline engine::GameObject* Part(engine::GameObject& parent, const std::string& name, engine::PrimitiveType type,
                                const engine::Vector3& localPos, const engine::Vector3& localScale, const engine::Color& color) {
    // Alpha of exactly 1 stays opaque.
    return Part(parent, name, type, localPos, localScale, FlatMaterial(color, color.a < 1));
}

}  // namespace scenes::parts
