#pragma once
// "BaseLevel", the main scene the game reloads for every level: the level flow, the level
// registry, the sound player and pools, the main and environment cameras, the end line, the
// home screen and its merge board.
#include <string>

#include "engine/GameObject.h"

namespace engine {
class Scene;
class Text;
}  // namespace engine

namespace scenes {

inline constexpr const char* kEnvironmentCameraTemplate = "EnvironmentCamera";
inline constexpr const char* kEnvironmentLayerName = "Environment";
// Used for the environment layer when no layer carries that name yet.
inline constexpr int kEnvironmentLayer = 8;
inline constexpr float kEnvironmentCameraClipDistance = 1000.0f;

// Names the environment layer and registers the environment camera's template.
void RegisterBaseLevelTemplates();
void BuildBaseLevelScene(engine::Scene& scene);

}  // namespace scenes
