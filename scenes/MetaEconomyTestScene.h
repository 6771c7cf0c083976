#pragma once
// "MetaEconomyTest": the package's economy pieces in one scene for the window and the headless
// driver (currencies, wallets, video and spend buttons, unlockables, city map, reward particles).
// Reached only with --scene; nothing in the game loads it.
#include "engine/Scene.h"

namespace scenes {

void BuildMetaEconomyTestScene(engine::Scene& scene);

}  // namespace scenes
