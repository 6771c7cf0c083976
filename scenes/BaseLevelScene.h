#pragma once
// "BaseLevel", the main scene the game reloads for every level: the level flow, the level
// registry, the sound player and pools, the main and environment cameras, the end line and a
// plain home canvas with the level number and the coins.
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

// The home canvas until the UI hub takes over: "Level " + (Level + 1) and the coin count, kept in
// step with the prefs.
class HomeCanvasPlaceholder : public engine::Component {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> coinText;

    static std::string LevelLabel(int level) { return "Level " + std::to_string(level + 1); }

    void Start() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
    int shownLevel_ = -1;
    int shownCoins_ = -1;
    bool shown_ = false;
};

// Names the environment layer and registers the environment camera's template.
void RegisterBaseLevelTemplates();
void BuildBaseLevelScene(engine::Scene& scene);

}  // namespace scenes
