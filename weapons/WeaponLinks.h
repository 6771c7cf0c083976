#pragma once
// The weapon's calls into the runner and the analytics, in one place.
namespace weapons {

// The runner's player exists and its run is live.
bool RunnerIsRunning();
// The new-weapon analytics for a weapon number counted from 1.
void OpenNewWeaponAnalytics(int weaponNumber);
// The player's power after a weapon level-up.
void AdjustPlayerPower();

}  // namespace weapons

namespace weapons {
// The player's blend burst after a part assembled itself.
void BlendParticleStart();
}  // namespace weapons
