#pragma once
// The rewarded-video shop screen on the hub canvas, and the persistent grant dispatcher.
namespace engine {
class GameObject;
}

namespace scenes {

// "Canvas/Shop", placed before the bottom bar. Call inside the builder's BuildScope, after the hub.
void AddShopScreen(engine::GameObject* canvas);
// The dispatcher object of the start scene.
void AddIAPManager();

}  // namespace scenes
