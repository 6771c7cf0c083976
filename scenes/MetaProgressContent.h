#pragma once
// The meta-game package's progression content: the leaderboard's row template and tier views.
#include <string>

#include "engine/GameObject.h"
#include "metagame/LeaderboardRanking.h"
#include "metagame/LeaderboardView.h"

namespace scenes {

inline constexpr const char* kLeaderboardRowTemplate = "MetaSystems/LeaderboardRow";

// A 900 x 110 row: rank, flag, name, score with the trophy, "Highlight" and "Crown".
VorlaGames::Internal::MetaSystems::LeaderboardRanking* BuildLeaderboardRow(engine::GameObject& go);
void RegisterLeaderboardRowTemplate();
// A 960 x 1250 tier panel with its title, a 920 x 1100 list (spacing 12) and the floating row.
VorlaGames::Internal::MetaSystems::Leaderboard* BuildLeaderboardTier(const std::string& name, engine::GameObject* parent);

}  // namespace scenes
