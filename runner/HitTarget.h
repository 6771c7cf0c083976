#pragma once
// The shootable target that kicks at every hit and, when it falls, runs the actions it lists; the
// trapdoor platform such a target opens; and the marker components with no behaviour of their own.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "runner/HitableActionAbstract.h"
#include "runner/IShotable.h"

namespace engine {
class Collider;
class Renderer;
class Rigidbody;
class WorldText;
}

class HitTarget : public engine::Component, public IShotable {
public:
    int Health = 12;
    engine::Ref<engine::WorldText> _healthText;
    std::vector<engine::Ref<HitableActionAbstract>> _actions;
    engine::Ref<engine::Collider> _collider;
    engine::Vector3 currentRotation{0, 0, 0};
    engine::Vector3 targetRotation{0, 0, 0};
    float recoilX = -20, recoilY = 5, recoilZ = 5;
    float snappiness = 8;
    float returnSpeed = 3;
    bool _overrideBase = false;
    engine::Vector3 _overrideOffset{0, 0, 0};
    bool Deaded = false;

    void Start() override;
    void Update() override;
    void OnHit(int damage) override;
    void GetCoinOnHit(int) override {}
    void RecoilFire();
};

class HitablePlatform : public HitableActionAbstract {
public:
    engine::Ref<engine::Transform> _frontGO;
    engine::Ref<engine::Transform> _backGO;
    bool stoped = false;

    void Action() override;
    void OpenWhiteLight();
    void OpenRedLight();

private:
    void Light(engine::Color to, bool thenRed);
};

class Jumper : public engine::Component {
public:
    engine::Ref<engine::Transform> _endPos;
};
class CrashedWall : public engine::Component {
public:
    std::vector<engine::Ref<engine::Rigidbody>> rbArray;
};
class Atm : public engine::Component {};
class ChestDummyController : public engine::Component {};
class MoneyController : public engine::Component {
public:
    int money = 0;
};
