#pragma once
// The target of a bonus stage's non-card kinds. The one switched on wakes last and is the current
// one.
#include "engine/GameObject.h"

class MiniGameTargetController : public engine::Component {
public:
    static engine::Ref<MiniGameTargetController> Instance;

    int Health = 0;
    int MaxHealth = 0;
    bool started = false;
    bool dead = false;
    int count = 0;

    void Awake() override;
    // A bullet's hit; `center` for the centre zone. Ignored until started and once dead.
    void OnHit(bool center);
};
