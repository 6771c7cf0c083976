#pragma once
// The build list's smaller scenes: "Loading" (the platform's loading scene, which goes straight on
// to the first scene of the game) and the empty "UI".
namespace engine {
class Scene;
}

namespace scenes {

// The build index "Loading" goes on to.
inline constexpr int kFirstGameSceneIndex = 2;

void BuildLoadingScene(engine::Scene& scene);
void BuildUiScene(engine::Scene& scene);

}  // namespace scenes
