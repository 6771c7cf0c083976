#pragma once
// A variant enabler of the bonus stage: the target's Enable steps on its own lists. Nothing calls it.
#include <vector>

#include "engine/GameObject.h"
#include "runner/MiniGameTypes.h"

class MiniGameController;

class MiniGameSubController : public engine::Component {
public:
    engine::Ref<MiniGameController> miniGameController;
    std::vector<engine::Ref<engine::GameObject>> doorSprites, targets, extraObjectsToEnable;
    engine::Ref<engine::Transform> hitPoint;

    void Enable(MiniGameType kind, MiniGameDifficulty difficulty);
};
