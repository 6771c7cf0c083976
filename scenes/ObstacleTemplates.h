#pragma once
// The templates of the things bullets meet on the track: gates (single, double, money) with their
// faces, rock towers, block walls and rewarded face; stones, safes, barrels, gift boxes, targets
// with their platforms, cannons, dummies, flags and the barriers with their spikes; and the hit
// effects and materials they name. Call inside a BuildScope.
class GameManager;

namespace scenes {

void RegisterObstacleTemplates();

// The gate balancer of "BaseLevel", with the authored balancing rows.
void AddDoorManager();

// The gates' hit effects on the game manager.
void SetGateHitEffects(GameManager& gm);

}  // namespace scenes
