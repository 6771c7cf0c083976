#pragma once
// A pickup that turns one bullet into a fan: each active spawn arm fires a fresh bullet.
#include <vector>

#include "engine/GameObject.h"

class WeaponSkillsSO;

class BulletMultiplier : public engine::Component {
public:
    // Three spawn points; the level record switches each one's parent (the arm) on or off and sets
    // the arm's local rotation.
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    // Lifetime of the fan's bullets, in percent of the player's range.
    float rangePercent = 0;
    const WeaponSkillsSO* bulletSo = nullptr;
    bool scaling = false;
    bool canSingleRotate = false;
    engine::Ref<engine::Transform> objectToRotate;
    float rotateSpeed = 0;
    float rotateAngle = 0;

    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    void Pulse();
};
