#pragma once
// What earns the conveyor factory's coins: each area sends plates along its belt, placer arms load
// parts and drop them on the nearest plate below, and every dropped part earns the placer's money.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/animation/Animator.h"

class BandSystem;
class Plate;

class MachineAreaGroup : public engine::Component {
public:
    int groupIndex = 0;
    float delayToSpawnPlate = 0.54f;
    float moveDuration = 12;
    std::vector<float> moveDurationByLevel;
    std::vector<engine::Ref<engine::GameObject>> dropPoints;
    float priceMultiplier = 1;

    void OnEnable() override;
    void ChangeSpeed(int level);
    // The first drop point without a child, or null.
    engine::GameObject* GetEmptyPoint() const;

private:
    engine::Routine SpawnLoop();
};

class MachineSpawner : public engine::Component {
public:
    engine::Ref<engine::Transform> spawnPoint, endPoint;
    engine::Ref<MachineAreaGroup> _machineAreaGroup;

    void OnEnable() override;
    void OnDisable() override;
    void SpawnPlate(int groupIndex);
    void DropToArea(Plate* plate);

private:
    bool subscribed_ = false;
    bool warnedNoPoint_ = false;
};

class PlacerSystem : public engine::Component {
public:
    engine::Template item;
    int itemIndex = 0;
    engine::Ref<engine::Animator> baseAnimator;
    float moneyGainFromSinglePiece = 0;
};

class AnimatedPart : public engine::Component, public engine::IAnimationEventReceiver {
public:
    engine::Ref<PlacerSystem> machineSpawner;
    engine::Ref<BandSystem> bandSystem;
    std::vector<engine::Ref<engine::GameObject>> points;
    std::vector<engine::Ref<engine::GameObject>> spawnedItems;
    bool setupCompleted = false;
    bool useModelPoints = false;
    std::vector<engine::Ref<engine::GameObject>> modelPoints;
    bool useParticle = false;

    void OnEnable() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnAnimationEvent(const std::string& name, const engine::AnimationEvent& event) override;

    // The animator's "speed" for a speed level, with the factory's multipliers.
    static float SpeedFor(float speedLevel);
    void SetSpeed(float speedLevel);
    void OnSpeedChanged();
    void LoadItems();
    void DropItems();
    void DropItemsDescending(engine::Transform* plate);

private:
    engine::Animator* OwnAnimator() const;
    bool subscribed_ = false;
};

class PlateItemDisplay : public engine::Component {
public:
    int currentIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> items;
    std::vector<engine::Ref<engine::GameObject>> bullets;

    void Reset();
    void SetBullet(int look);
    void TakeNewPart(int stage);
};

class Plate : public engine::Component {
public:
    std::vector<engine::Ref<PlateItemDisplay>> placePoints;
    engine::Ref<engine::GameObject> box;
    engine::Ref<engine::GameObject> plate;
    int lastIndex = 0;

    void OnEnable() override;
    void Place(int count, int stage);
    void SetBulletIndex(int look);
    void EnableBox();
};

// Tilts an arm from -30 to +30 degrees with its animator's time.
class ArmSwing : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> arm;
    void LateUpdate() override;
};
