#pragma once
// The pipe's conveyor band: its texture scrolls towards the pipe mouth.
#include <memory>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

class SideBandManager : public engine::Component {
public:
    engine::Ref<engine::Renderer> meshRenderer;
    engine::Vector2 currentOffset{0, 0};
    std::shared_ptr<engine::Material> sharedMat;

    void Start() override;
    void Update() override;
};
