#pragma once
// A pickup that adds spawn arms to the weapon. So far: the three arms a level record switches and
// turns.
#include <vector>

#include "engine/GameObject.h"

class BulletMultiplier : public engine::Component {
public:
    // Three spawn points; the record switches each one's parent (the arm) on or off and sets the
    // arm's local rotation.
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    float rangePercent = 0;
    bool scaling = false;
};
