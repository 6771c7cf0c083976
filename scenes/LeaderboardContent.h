#pragma once
// The fake world-rank leaderboard's content: the popup and event-system templates, the scene's
// controller and the home screen's league page.
#include "engine/GameObject.h"

namespace scenes {

inline constexpr const char* kLeaderboardPopupTemplate = "LeaderboardPopup";
inline constexpr const char* kLeaderboardEventSystemTemplate = "EventSystem";

void RegisterLeaderboardTemplates();
// The popup template's content with `rows` list rows (the template has 12), inactive.
void BuildLeaderboardPopup(engine::GameObject& go, int rows);
// The "Leaderboard" object with its settings, templates and leagues.
engine::GameObject* AddLeaderboard();
// The league page "LeaderboardPage", opened by the hub's "Home/RightColumn/LeaderboardButton".
engine::GameObject* AddLeaderboardPage(engine::GameObject* hubCanvas);

}  // namespace scenes
