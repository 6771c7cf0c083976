#pragma once
// The run's shot content of "BaseLevel": the bullet and its hit effects, the explosion burst, the
// enemy dummy's bullet, the player's authored values and the skills of the fan and bonus shots.
#include "engine/Curves.h"

namespace engine {
class GameObject;
}
class WeaponSkillsSO;
class PetData;

namespace scenes {

inline constexpr const char* kBulletTemplate = "Bullet";
inline constexpr const char* kBulletExplodeTemplate = "BulletExplode";
inline constexpr const char* kDummyBulletTemplate = "DummyBullet";
inline constexpr const char* kBulletHitTargetTemplate = "BulletHitTarget";
inline constexpr const char* kBulletVfxTargetTemplate = "BulletVFXTarget";
inline constexpr const char* kBulletHitDoorTemplate = "BulletHitDoor";

// The run's authored numbers.
inline constexpr float kForwardSpeed = 10;
// On a screen 1080 pixels wide; the scene scales it by the screen width.
inline constexpr float kSwipeSpeedAt1080 = 1.2f;
inline constexpr int kStartPower = 2;
inline constexpr float kPushDelayInSecond = 0.6f;
inline constexpr float kTankPlaceX = 2;

// The fan's and bonus shot's skills and the tank's pet definition (data assets).
void RegisterRunnerAssets();
// These assets and the templates of the bullet, its ring effects, the explosion, the hit copies and the dummy
// bullet (registered once per build).
void RegisterRunnerTemplates();
// Rate stat plus boost to seconds between volleys: linear between keys, held outside them.
engine::AnimationCurve RunnerRateCurve();
// The swipe speed for the current screen width.
float SwipeSpeedForScreen();
// The bullet multiplier's and the bonus pick-up's bullet skills, and the tank's pet definition.
WeaponSkillsSO* MultiplierBulletSkills();
WeaponSkillsSO* BonusShotSkills();
PetData* TankPetData();

}  // namespace scenes
