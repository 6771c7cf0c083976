#pragma once
// The home screen of "BaseLevel": the hub canvas "Canvas" with its pages, the merge board with
// its nine slots, and the "Chest" and "Upgrade_VFX" templates.
namespace engine {
class GameObject;
}

namespace scenes {

// Board slot positions (world x and z); slots 0-2 are the row next to the weapon. Seen from the
// board view the plate spans y 830-1330 of the reference screen, under the weapon near y 560.
inline constexpr float kSlotX[3] = {-1.75f, 0.0f, 1.75f};
inline constexpr float kSlotZ[3] = {-5.05f, -6.8f, -8.55f};
inline constexpr float kPlateY = -10.5f;
inline constexpr float kPlateZ = -6.8f;

void RegisterHomeTemplates();
// The root "Board" with SpawnManager, SelectManager, the plate and the slots.
engine::GameObject* AddBoard();
// The hub canvas "Canvas" with the UI hub, its pages and buttons.
engine::GameObject* AddHubCanvas(engine::GameObject* board);
// Gives the reveal controller the texts of the two reveal pages.
void BindRevealTexts(engine::GameObject* canvas, engine::GameObject* newItem);

}  // namespace scenes
