#pragma once
// The platform edition's own scenes: "Loading" (the tool kit's start-up and the loading screen,
// which goes on to the game's first scene) and "UI" (the tool kit's persistent services and
// sounds, added on top of that scene).
namespace engine {
class Scene;
}

namespace scenes {

// The build index "Loading" goes on to.
inline constexpr int kFirstGameSceneIndex = 2;

inline constexpr const char* kLoadingObjectName = "Loading";
inline constexpr const char* kLoadingCanvas = "LoadingUI";
inline constexpr float kLoadingBarWidth = 700;
inline constexpr float kLoadingBarHeight = 40;
inline constexpr float kLoadingBarTop = 1500;  // reference pixels from the top
inline constexpr int kLoadingTextSize = 48;

void BuildLoadingScene(engine::Scene& scene);
void BuildUiScene(engine::Scene& scene);

}  // namespace scenes
