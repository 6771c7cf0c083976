#pragma once
// A gate. So far it holds what a level record sets; its hit, move and display behaviour grow on
// these fields.
#include "engine/GameObject.h"
#include "runner/DoorType.h"
#include "runner/LevelItemData.h"

class DoorController : public engine::Component {
public:
    using TowerTypes = DoorTowerTypes;
    using BlockTypes = DoorBlockTypes;

    DoorType _doorType = DoorType::Power;
    int _value = 0;
    float doorPowerFloat = 0;
    float _scaleValue = 0;
    bool _soruIsareti = false;
    bool canIncreaseWhenHit = false;
    float doorIncreaseValue = 0;
    bool isFeverPickup = false;
    // Bullets raise the value through UpgradeValue.
    bool _bonusDoor = false;
    bool _haraketli = false;
    bool RightStart = false;
    bool LeftStart = false;
    float _moveTime = 0;
    TowerTypes towerType = TowerTypes::None;
    int hitCountToBreakRock = 0;
    float rockHealth = 0;
    BlockTypes blockType = BlockTypes::None;
    float blockHealth = 0;
    bool RewardedDoor = false;
    bool RewardedDoorFirst = false;
    // Authored on the rewarded-gate template: the caption moved up for a first rewarded gate and
    // the recoil object hidden with the sibling after it.
    engine::Ref<engine::Transform> RewardedText;
    engine::Ref<engine::GameObject> targetRecoil;

    DoorType GetDoorType() const { return _doorType; }
    int Value() const { return _value; }
    void SetValue(int v) { _value = v; }
    float DoorIncreaseValue() const { return doorIncreaseValue; }

    // Takes a level record's settings and restarts the gate (its object off and on again).
    void SetDoor(const LevelItemData::DoorData& data);
    // One step up, from a bullet on a bonus gate.
    void UpgradeValue();
};
