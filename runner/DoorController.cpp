#include "runner/DoorController.h"

void DoorController::SetDoor(const LevelItemData::DoorData& data) {
    towerType = data.doorTowerType;
    blockType = data.doorBlockType;
    blockHealth = data.doorBlockHealth;
    hitCountToBreakRock = data.doorHitCountToBreakRock;
    rockHealth = data.doorRockHealth;
    _doorType = data.doorType;
    _value = data.doorValue;
    _scaleValue = data.doorScaleValue;
    doorPowerFloat = data.doorPowerFloat;
    doorIncreaseValue = data.doorIncreaseValue;
    _haraketli = data.doorCanMove;
    RightStart = data.doorRightStart;
    LeftStart = data.doorLeftStart;
    _moveTime = data.doorMoveTime;
    _soruIsareti = data.doorSoruIsareti;
    canIncreaseWhenHit = data.doorCanIncreaseWhenHit;
    isFeverPickup = data.doorIsFeverPickup;
    RewardedDoor = data.doorRewardedDoor;
    RewardedDoorFirst = data.doorRewardedDoorFirst;

    // Off and on again, so the gate restarts from the new settings.
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);

    if (RewardedDoorFirst) {
        if (engine::Transform* t = RewardedText.get()) {
            engine::Vector3 p = t->localPosition();
            t->SetLocalPosition({p.x, 0.5f, p.z});
        }
        if (engine::GameObject* recoil = targetRecoil.get()) {
            recoil->SetActive(false);
            engine::Transform* rt = recoil->transform();
            if (engine::Transform* parent = rt->parent()) {
                int next = rt->GetSiblingIndex() + 1;
                if (next < parent->childCount()) parent->GetChild(next)->gameObject()->SetActive(false);
            }
        }
    }
}

void DoorController::UpgradeValue() {
    if (blockType != BlockTypes::None && blockHealth >= 0) return;
    if (_doorType == DoorType::Power)
        doorPowerFloat += doorIncreaseValue;
    else
        _value += 1;
}
