#pragma once
// "MetaProgressTest": the package's progression pieces in one scene for the window and the
// headless driver (the simulated leaderboard, quests and timed challenges). Reached only with
// --scene; nothing in the game loads it.
#include "engine/Scene.h"

namespace scenes {

void BuildMetaProgressTestScene(engine::Scene& scene);

}  // namespace scenes
