#pragma once
// Small pieces of a run: the bonus-shot pick-up, the enemy dummy's bullet, the dual-weapon gate's
// bullet stop, the pet pick-up's start check, the weapon pick-up and the plain collectable.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class TrailRenderer;
}
class WeaponSkillsSO;
#include "weapons/PetData.h"

class BonusPickup : public engine::Component {
public:
    const WeaponSkillsSO* bulletSkiLlSo = nullptr;

    void OnTriggerEnter(engine::Collider* other) override;

private:
    bool taken_ = false;
};

// Pooled by the dummy bullet asset; faces the way it flies.
class DummyBullet : public engine::Component {
public:
    float bulletSpeed = 0;
    float lifeMaxTime = 0;
    float lifeTime = 0;
    bool fireOn = false;
    engine::Ref<engine::TrailRenderer> trail;

    void EnableDummyBullet();
    void FixedUpdate() override;
    void OnDisable() override { fireOn = false; }
};

class DualWeaponKapi : public engine::Component {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
};

class TankCollectable : public engine::Component {
public:
    engine::Ref<PetData> petData;

    void Start() override;

private:
    engine::Routine CheckUnlocked();
};

class PickupWeapon : public engine::Component {
public:
    // One look per weapon index.
    std::vector<engine::Ref<engine::GameObject>> weapons;
    int weaponIndex = 0;
    bool picked = false;

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider* other) override;
};

class Collectable : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider*) override {}
};
