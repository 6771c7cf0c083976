#pragma once
// The bonus stage's controller: one per scene, the last to wake wins.
#include "engine/GameObject.h"
#include "runner/MiniGameTypes.h"

class MiniGameController : public engine::Component {
public:
    static engine::Ref<MiniGameController> Instance;

    MiniGameType miniGameType = MiniGameType::Target;
    MiniGameDifficulty currenDifficulty = MiniGameDifficulty::Easy;
    // The stage's prize, paid once by the first coin of the fly-in to reach the counter.
    bool claimed = false;
    int currentCoint = 0;

    void Awake() override;
};

// A walk-through difficulty door of the bonus stage; bullets are absorbed there.
class MiniGameDoor : public engine::Component {
public:
    MiniGameDifficulty miniGameDifficulty = MiniGameDifficulty::Easy;
};

// The centre zone of a bonus-stage target.
class MiniGameScore : public engine::Component {
public:
    bool isCenter = false;
};
