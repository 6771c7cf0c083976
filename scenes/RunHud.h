#pragma once
// The run's on-screen feedback in "BaseLevel": the progress bar in the run HUD, the hub's floating
// evolve texts, and the templates of the "MoneyCanvas" and "HitText" rings.
namespace engine {
class GameObject;
}
class GameManager;
class LevelProgressBarController;

namespace scenes {

inline constexpr const char* kMoneyPopupTemplate = "MoneyCanvas";
inline constexpr const char* kHitPopupTemplate = "HitText";
inline constexpr const char* kEvolveTextTemplate = "EvolveText";
inline constexpr int kEvolveTextCount = 8;
inline constexpr const char* kMoneyFlyIconTemplate = "MoneyFlyIcon";
inline constexpr int kMoneyFlyIconCount = 20;

void RegisterRunHudTemplates();
// The progress bar under the hub's run HUD, between the player and the end line; the track's
// length is set when the level has been built.
LevelProgressBarController* AddProgressBar(engine::GameObject* canvas, GameManager* gm);
// The hub's pool of evolve texts, hidden, on the hub canvas.
void AddEvolveTexts(engine::GameObject* canvas);
// All of the above.
// The red damage flash, the bonus stage's crosshair and tap-to-shoot hint, and the coin fly-in's
// pooled icons.
void AddRunEffects(engine::GameObject* canvas);

void AddRunHud(engine::GameObject* canvas, GameManager* gm);

}  // namespace scenes
