#pragma once
// The settings and tutorial content of "BaseLevel": the gear with the settings popup and the older
// button pair, the components and markers of the tutorial fingers, the dark veils of the drag
// steps, the tip line and the rotate-weapon arrow's animation.
class WeaponManager;
namespace engine {
class GameObject;
}

namespace scenes {

// After the hub canvas, the weapon stand and the camera rig are built. The stand, when known,
// spares a search of every object (else the first one found is used).
void AddSettingsAndTutorials(engine::GameObject* canvas, WeaponManager* stand = nullptr);
// The spinning sparkle ring of a gold box, hidden until the box's gold look shows it.
engine::GameObject* AddSparkleRing(engine::GameObject& chest);

}  // namespace scenes
