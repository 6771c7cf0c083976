/*
 * Builds the gate record in code and registers the builder under the asset name on the first Get,
 * so later calls only fetch the asset.
 */
#include "runner/CustomLevelData.h"

#include <memory>

namespace {

// The authored end-of-level rewarded gate: one single gate in the middle of the track.
std::unique_ptr<CustomLevelData> Authored() {
    auto data = std::make_unique<CustomLevelData>();
    LevelItemData& gate = data->rvGateLevelItemData;
    gate.levelItemType = LevelItemData::LevelItemType::RotatableDoor;
    gate.position = {0, 0, 0};
    gate.isDoubleDoor = false;
    // Only the left door is filled in, as isDoubleDoor is false. The two distances keep their
    // class defaults.
    gate.leftDoorData.doorType = DoorType::Rate;
    gate.leftDoorData.doorValue = 10;
    gate.leftDoorData.doorIncreaseValue = 1;
    gate.leftDoorData.doorCanIncreaseWhenHit = true;
    gate.leftDoorData.doorRewardedDoor = true;
    return data;
}

}  // namespace

CustomLevelData* CustomLevelData::Get() {
    if (!engine::Assets::Has("CustomLevelData")) engine::Assets::Register<CustomLevelData>("CustomLevelData", Authored);
    return engine::Assets::Get<CustomLevelData>("CustomLevelData");
}
