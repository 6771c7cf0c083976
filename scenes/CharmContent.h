#pragma once
// The charms' scene content: the charm manager, the win page's "CharmBar", the charm page
// "CharmPage", the merge screen's charm offer and the scene light's controller. Call inside the
// builder's BuildScope.
namespace engine {
class GameObject;
}
class UIManager;

namespace scenes {

// The bar of the charm in progress on the win page.
void AddCharmBar(engine::GameObject* winPage);
// The charm page; it becomes the hub's `_waeponProgressUI`.
void AddCharmPage(engine::GameObject* canvas, UIManager* hub);
// The charm manager, the offer under "Home/RightColumn/CharmOffer", the page's confetti at the
// player and the light's controller on `light`. After the hub, the player and the end pages.
void AddCharmContent(engine::GameObject* canvas, engine::GameObject* light);

}  // namespace scenes
