#pragma once
// The gate balancer of a level scene: once per level load it re-rolls the amounts of the Power,
// Rate and Range gates from the player's progress, seeded with the level.
#include <vector>

#include "engine/Curves.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

class DoorController;

// One weapon's balancing row (resources/WeaponLevelDatas.json).
struct WeaponLevelEditorData {
    int StartLevel = 0, UnlockedLevel = 0, PlayingCount = 0;
    int NextPower = 0, NextRate = 0, NextRange = 0;
    int NormalMinPower = 0, NormalMaxPower = 0, SecondMinPower = 0, SecondMaxPower = 0;
    int NormalMinRate = 0, NormalMaxRate = 0, NormalMinRange = 0, NormalMaxRange = 0;
    int WeaponMaxPower = 0;
    float ClampIncreaseValue = 0;

    template <class V>
    void Fields(V& v) {
        v("StartLevel", StartLevel);
        v("UnlockedLevel", UnlockedLevel);
        v("PlayingCount", PlayingCount);
        v("NextPower", NextPower);
        v("NextRate", NextRate);
        v("NextRange", NextRange);
        v("NormalMinPower", NormalMinPower);
        v("NormalMaxPower", NormalMaxPower);
        v("SecondMinPower", SecondMinPower);
        v("SecondMaxPower", SecondMaxPower);
        v("NormalMinRate", NormalMinRate);
        v("NormalMaxRate", NormalMaxRate);
        v("NormalMinRange", NormalMinRange);
        v("NormalMaxRange", NormalMaxRange);
        v("WeaponMaxPower", WeaponMaxPower);
        v("ClampIncreaseValue", ClampIncreaseValue);
    }
};

class DoorManager : public engine::Component {
public:
    static engine::Ref<DoorManager> Instance;
    static constexpr int kNoMaxPower = 9999;

    std::vector<engine::Ref<DoorController>> doorList, Positive, Negative;
    engine::AnimationCurve multiplierCurve = engine::AnimationCurve::Constant(0, 1, 1);
    std::vector<WeaponLevelEditorData> WeaponLevelDatas;
    int CurrentMaxPower = kNoMaxPower;

    void OnEnable() override;

    // Waits for the remote tables, then balances.
    engine::Routine DelayDoor();
    void SetDoors();
    void AdjustDoorPower(float offset, float valueRange);
    void AdjustDoorRate(float offset, float valueRange);
    void AdjustDoorRange(float offset, float valueRange);
    static std::vector<float> FindNumbersWithSum(int count, float total);

    // The authored rows from resources/; a missing or broken file gives none (logged).
    static std::vector<WeaponLevelEditorData> LoadDefaultWeaponLevelDatas();

private:
    int level_ = 0;
};
