#pragma once
// The end-of-level pages on the hub canvas: revive, win (with the reward and the coin burst),
// fail and the charm page. Call inside the builder's BuildScope, after the hub.
namespace engine {
class GameObject;
}

namespace scenes {

inline constexpr const char* kWinCoinTemplate = "WinCoin";
// The burst's fan: points on a half circle of this radius above the claim button.
inline constexpr int kCoinSpreadPoints = 12;
inline constexpr float kCoinSpreadRadius = 220.0f;

void AddEndPages(engine::GameObject* canvas);

}  // namespace scenes
