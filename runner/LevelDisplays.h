#pragma once
// Marker components of the level editing scenes. They carry no behaviour; the loader never reads
// them, but a placed object keeps them so a record can be saved back from it.
#include "engine/GameObject.h"

class BandDisplay : public engine::Component {
public:
    bool isPositive = true;
    bool isDouble = false;
};

class ObstacleDisplay : public engine::Component {
public:
    enum class ObstacleType { NormalBarrier = 0, SpikeTriangle = 1 };
    ObstacleType obstacleType = ObstacleType::NormalBarrier;
};

class MoneyDisplay : public engine::Component {};
class LevelsDataManager : public engine::Component {};

class LevelGroupDisplay : public engine::Component {
public:
    engine::Ref<engine::Transform> starting;
    engine::Ref<engine::Transform> ending;
};
