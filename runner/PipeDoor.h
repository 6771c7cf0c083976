#pragma once
// One of the three walk-through doors of the upgrade pipe.
#include <memory>

#include "engine/GameObject.h"

namespace engine {
class Collider;
class Material;
class Renderer;
}  // namespace engine

class PipeController;

class PipeDoor : public engine::Component {
public:
    int UpgradeCount = 0;
    std::shared_ptr<engine::Material> GreenMat;
    bool IsOpen = false;
    bool Taken = false;
    // The third door: at count 3 it gives the full weapon.
    bool fullyDoor = false;
    engine::Ref<PipeController> pipeController;
    engine::Ref<engine::Renderer> doorRenderer;
    // The "+n" label that pulses when the door opens.
    engine::Ref<engine::Transform> label;

    void GoOpenDoor();
    void PlayerTrigger();
    void CloseCollider();
    void OnTriggerEnter(engine::Collider* other) override;
};
