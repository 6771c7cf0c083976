#pragma once
// The upgrade pipe's chained targets: three sets, of which the stored door count picks one.
#include <vector>

#include "engine/GameObject.h"

class TargetController;

struct TargetLevel {
    engine::Ref<engine::GameObject> levelParent;
    std::vector<engine::Ref<TargetController>> targets;
    std::vector<engine::Ref<engine::GameObject>> chains;
};

class TargetManager : public engine::Component {
public:
    std::vector<TargetLevel> _targetList;
    std::vector<engine::Ref<TargetController>> currentTargets;
    std::vector<engine::Ref<engine::GameObject>> currentChains;

    void Start() override { AdjustLevel(); }
    // "UpgradeDoorCount" 0, 1, 2 or more pick set 0, 1, 2 (the last authored set when fewer).
    void AdjustLevel();
    static int SetIndexFor(int upgradeDoorCount, int setCount);
};
