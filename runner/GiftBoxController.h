#pragma once
// The gift box of the final stage's gift blocks: pays coins when it breaks.
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "runner/IShotable.h"

namespace engine {
class Animator;
class BoxCollider;
class WorldText;
}

class GiftBoxController : public engine::Component, public IShotable {
public:
    engine::Ref<engine::WorldText> _healthText;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::BoxCollider> _collider;
    float _deactivateTimeAfterBreaking = 1.0f;
    int _cashMultiplier = 1;
    int _moneyCount = 0;
    engine::Ref<engine::Transform> _giftMesh;
    bool _canShake = true;

    int Health() const { return health_; }

    void Init(bool isEnabled, int health, int moneyCount);
    void OnHit(int damage) override;
    void GetCoinOnHit(int) override {}
    // The coins the break pays: "AddMoneyCount" (default 5) x cash multiplier x money count.
    int Payout() const;

private:
    void Shake();
    engine::Routine Break();
    int health_ = 0;
    bool broken_ = false;
};
