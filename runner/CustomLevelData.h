#pragma once
// The end-of-level rewarded gate: its authored record and the distances around it.
#include "engine/DataAsset.h"
#include "runner/LevelItemData.h"

class CustomLevelData : public engine::DataAsset {
public:
    LevelItemData rvGateLevelItemData;
    float rvGateDistanceAfterLastObstacle = 25;
    float rvGateDistanceBeforeEolLine = 25;

    // The shared authored asset "CustomLevelData".
    static CustomLevelData* Get();
};
