#pragma once
// A chained target of the upgrade pipe: shot off its chain it flies onto the side conveyor, rides
// back into the pipe's mouth and enters the pipe.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Collider;
}

class TargetController : public engine::Component {
public:
    // The conveyor's height and side, in the target's parent space.
    static constexpr float kBandY = -8.229836f;
    static constexpr float kBandX = -8.66f;
    static constexpr float kRideSpeed = 100;

    engine::Ref<engine::GameObject> OutlineGO;
    int Health = 0;
    bool isGoForward = false;
    engine::Ref<engine::GameObject> chain;
    std::vector<engine::Ref<TargetController>> otherTarget;
    bool dead = false;

    // A bullet's hit.
    void OnHit();
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Routine Fly();
};
