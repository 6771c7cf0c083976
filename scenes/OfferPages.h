#pragma once
// The level-start offer panels under "Canvas/Offers", with their scheduler. Call inside the
// builder's BuildScope, after the hub canvas (so the panels draw over the tab bar).
namespace engine {
class GameObject;
}

namespace scenes {

void AddOffers(engine::GameObject* canvas);
// The next-weapon panel: nothing in the game opens it, so the scene holds none; tests build it.
engine::GameObject* AddNextWeaponOffer(engine::GameObject* offers);

}  // namespace scenes
