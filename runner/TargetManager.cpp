/*
 * Chooses one authored set of targets from a stored count when the component starts, shows its
 * parent object and copies its lists into currentTargets and currentChains.
 */
#include "runner/TargetManager.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "runner/TargetController.h"

int TargetManager::SetIndexFor(int upgradeDoorCount, int setCount) {
    if (setCount <= 0) return -1;
    // With three sets, a count of 5 gives 2 and a negative count gives 0; with a single set every
    // count gives 0.
    return std::clamp(upgradeDoorCount, 0, std::min(2, setCount - 1));
}

void TargetManager::AdjustLevel() {
    const int chosen = SetIndexFor(engine::Prefs::GetInt("UpgradeDoorCount", 0), static_cast<int>(_targetList.size()));
    if (chosen < 0) {
        engine::Debug::LogWarning("TargetManager: no target sets");
        return;
    }
    // Only the chosen set stands; the others are hidden, whatever the authoring left on.
    for (int i = 0; i < static_cast<int>(_targetList.size()); ++i)
        if (engine::GameObject* parent = _targetList[static_cast<std::size_t>(i)].levelParent.get()) parent->SetActive(i == chosen);
    const TargetLevel& set = _targetList[static_cast<std::size_t>(chosen)];
    currentTargets = set.targets;
    currentChains = set.chains;
}
