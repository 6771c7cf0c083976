#pragma once
// The bonus stage's content: the "MiniGame" template a level's bonus-stage record places (40 units
// along the track from its doors), and the coin its payout flies.

namespace scenes {

inline constexpr const char* kMiniGameTemplate = "MiniGame";
inline constexpr const char* kMiniGameCoinTemplate = "MiniGameCoin";

void RegisterMiniGameTemplates();

}  // namespace scenes
