#pragma once
// The camera rig of "BaseLevel" on the main camera: the weapon camera as its first child, the
// audio listener, and the run views under the player.
class WeaponManager;
namespace engine {
class GameObject;
}

namespace scenes {

// Local poses of the run views under the player.
inline constexpr float kRunnerViewY = 6.0f, kRunnerViewZ = -8.0f, kRunnerViewPitch = 25.0f;

// Call after the player and the weapon stand are built; names the layer "Test". The stand, when
// known, spares a search of every object (else the first active one is used).
void AddCameraRig(engine::GameObject* mainCamera, WeaponManager* stand = nullptr);

}  // namespace scenes
