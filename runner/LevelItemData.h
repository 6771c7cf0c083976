#pragma once
// One placed thing of a level: its transform and the fields of its kind. Every record carries every
// field; the loader reads only those of the record's kind. Stored as JSON records by field name.
#include <string>

#include "engine/Json.h"
#include "engine/Math.h"
#include "runner/DoorType.h"
#include "runner/LevelDisplays.h"

namespace engine {
class GameObject;
}
class DoorController;

class LevelItemData {
public:
    enum class LevelItemType {
        RotatableDoor = 0,
        Target = 1,
        Band = 2,
        Pipe = 3,
        Tas = 4,
        Dummy = 5,
        Obstacle = 6,
        MiniGame = 7,
        BonusPickup = 8,
        Money = 9,
        TankCollectable = 10,
        Cannon = 11,
        Flag = 12,
        Varil = 13,
        DualWeaponDoor = 14,
        BulletMultiplier = 15,
    };

    // One gate's settings, mirrored from and into a DoorController.
    struct DoorData {
        DoorTowerTypes doorTowerType = DoorTowerTypes::None;
        DoorBlockTypes doorBlockType = DoorBlockTypes::None;
        float doorBlockHealth = 0;
        int doorHitCountToBreakRock = 0;
        DoorType doorType = DoorType::Power;
        int doorValue = 0;
        float doorScaleValue = 0;
        float doorPowerFloat = 0;
        float doorIncreaseValue = 0;
        bool doorCanMove = false;
        bool doorRightStart = false;
        bool doorLeftStart = false;
        float doorMoveTime = 0;
        bool doorSoruIsareti = false;
        bool doorCanIncreaseWhenHit = false;
        bool doorIsFeverPickup = false;
        float doorRockHealth = 0;
        bool doorRewardedDoor = false;
        bool doorRewardedDoorFirst = false;

        // Copies a placed gate's settings into this record (authoring).
        void SetData(const DoorController& door);

        template <class V>
        void Fields(V& v) {
            v("doorTowerType", doorTowerType);
            v("doorBlockType", doorBlockType);
            v("doorBlockHealth", doorBlockHealth);
            v("doorHitCountToBreakRock", doorHitCountToBreakRock);
            v("doorType", doorType);
            v("doorValue", doorValue);
            v("doorScaleValue", doorScaleValue);
            v("doorPowerFloat", doorPowerFloat);
            v("doorIncreaseValue", doorIncreaseValue);
            v("doorCanMove", doorCanMove);
            v("doorRightStart", doorRightStart);
            v("doorLeftStart", doorLeftStart);
            v("doorMoveTime", doorMoveTime);
            v("doorSoruIsareti", doorSoruIsareti);
            v("doorCanIncreaseWhenHit", doorCanIncreaseWhenHit);
            v("doorIsFeverPickup", doorIsFeverPickup);
            v("doorRockHealth", doorRockHealth);
            v("doorRewardedDoor", doorRewardedDoor);
            v("doorRewardedDoorFirst", doorRewardedDoorFirst);
        }
    };

    engine::Vector3 position{0, 0, 0};
    engine::Vector3 localEulerAngle{0, 0, 0};
    engine::Vector3 scale{1, 1, 1};
    float dummyMaxHealth = 0;
    bool dummyCanStrafe = false;
    bool dummyIsPiggy = false;
    bool dummyIsAtm = false;
    bool isDoubleDoor = false;
    DoorData leftDoorData;
    DoorData rightDoorData;
    int varilHealth = 0;
    bool tasKasaliTas = false;
    int tasMoneyCount = 0;
    int tasHealth = 0;
    int pipeTotalHealth = 0;
    ObstacleDisplay::ObstacleType ObstacleType = ObstacleDisplay::ObstacleType::NormalBarrier;
    bool BandIsPositive = false;
    bool bandIsDouble = false;
    float bandSpeedChange = 0;
    int flagLeftHealth = 0;
    int flagRightHealth = 0;
    // Names of registered materials (engine::Material::Find); empty keeps the template's cloth.
    std::string flagLeftMaterial;
    std::string flagRightMaterial;
    bool isFirstEnabled = false;
    bool isSecondEnabled = false;
    bool isThirdEnabled = false;
    engine::Vector3 firstLocalRot{0, 0, 0};
    engine::Vector3 secondLocalRot{0, 0, 0};
    engine::Vector3 thirdLocalRot{0, 0, 0};
    LevelItemType levelItemType = LevelItemType::RotatableDoor;

    // Creates this record's object from its kind's template of LevelsDataInGameManager::Instance.
    // A missing registry or template skips the record with a log line.
    void LoadFromData() { Create(); }
    // The same, returning the object made (null when the kind or its template is missing).
    engine::GameObject* Create();
    // World position, local Euler angles and local scale from the record.
    void SetPos(engine::GameObject& go) const;
    // Fills the record from a placed object (authoring).
    void SaveData(engine::GameObject& levelItem, int levelItemType);

    template <class V>
    void Fields(V& v) {
        v("position", position);
        v("localEulerAngle", localEulerAngle);
        v("scale", scale);
        v("dummyMaxHealth", dummyMaxHealth);
        v("dummyCanStrafe", dummyCanStrafe);
        v("dummyIsPiggy", dummyIsPiggy);
        v("dummyIsAtm", dummyIsAtm);
        v("isDoubleDoor", isDoubleDoor);
        v("leftDoorData", leftDoorData);
        v("rightDoorData", rightDoorData);
        v("varilHealth", varilHealth);
        v("tasKasaliTas", tasKasaliTas);
        v("tasMoneyCount", tasMoneyCount);
        v("tasHealth", tasHealth);
        v("pipeTotalHealth", pipeTotalHealth);
        v("ObstacleType", ObstacleType);
        v("BandIsPositive", BandIsPositive);
        v("bandIsDouble", bandIsDouble);
        v("bandSpeedChange", bandSpeedChange);
        v("flagLeftHealth", flagLeftHealth);
        v("flagRightHealth", flagRightHealth);
        v("flagLeftMaterial", flagLeftMaterial);
        v("flagRightMaterial", flagRightMaterial);
        v("isFirstEnabled", isFirstEnabled);
        v("isSecondEnabled", isSecondEnabled);
        v("isThirdEnabled", isThirdEnabled);
        v("firstLocalRot", firstLocalRot);
        v("secondLocalRot", secondLocalRot);
        v("thirdLocalRot", thirdLocalRot);
        v("levelItemType", levelItemType);
    }
};
