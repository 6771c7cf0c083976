#pragma once
// The charm models (one flat-shaded shape of about 0.25 units per charm, by project index) and the
// charm holder "Charms" that hangs them from a weapon model.
#include "engine/GameObject.h"
#include "engine/Math.h"

class CharmController;

namespace scenes {

// The model of project index p under parent, named after the charm; null outside 0-19.
engine::GameObject* BuildCharmModel(engine::GameObject& parent, int p);
// The icon tint of project index p (its main colour).
engine::Color CharmIconColor(int p);
// The holder at the rear top of a weapon model: the ring `_upObject`, three hinged links and the
// twenty models at the chain's end.
CharmController* BuildCharmHolder(engine::GameObject& weaponRoot, float bodyLength, float bodyHeight);

}  // namespace scenes
