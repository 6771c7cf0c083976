#pragma once
// A chained target of the upgrade pipe.
#include <vector>

#include "engine/GameObject.h"

class TargetController : public engine::Component {
public:
    engine::Ref<engine::GameObject> OutlineGO;
    int Health = 0;
    bool isGoForward = false;
    engine::Ref<engine::GameObject> chain;
    std::vector<engine::Ref<TargetController>> otherTarget;
    bool dead = false;

    // A bullet's hit.
    void OnHit();
};
