#pragma once
// The run-start booster buttons, the shine on rewarded buttons and the safe-area fit of the main
// pages. Call inside the builder's BuildScope, after the hub, the home screen and the end pages.
namespace engine {
class GameObject;
}

namespace scenes {

// A shine bar sweeping across `button`.
void AddShine(engine::GameObject* button);
void AddBoosters(engine::GameObject* canvas);
// The shine on the home screen's rewarded buttons and the safe-area fit of "Home" and "GameUI".
void AddRewardWidgets(engine::GameObject* canvas);

}  // namespace scenes
