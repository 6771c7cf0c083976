#pragma once
// The shared flat material of a colour, as Material::Flat gives it, found by hash: the scenes ask
// for thousands of them per build and the engine's list is searched front to back.
#include <memory>

#include "engine/Math.h"
#include "engine/render/Material.h"

namespace scenes {

std::shared_ptr<engine::Material> FlatMaterial(const engine::Color& c, bool transparent = false);

}  // namespace scenes
