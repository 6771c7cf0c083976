#pragma once
// The weapon content of "BaseLevel": the home stand with the twenty weapons and their displays, the
// reveal screen's camera and display models, the player with the weapon holder, and the weapon
// panels on the home canvas.
namespace engine {
class GameObject;
}

namespace scenes {

inline constexpr float kStandX = 0.0f, kStandY = -7.6f, kStandZ = -4.6f;

// Also names the layers "Ground" and "Selectable".
engine::GameObject* AddWeaponStand();
engine::GameObject* AddNewItemController();
engine::GameObject* AddPlayer();
// The part badges, the stat bars and the skin-model components, on the home canvas.
void AddWeaponPanels(engine::GameObject* homeCanvas);

}  // namespace scenes
