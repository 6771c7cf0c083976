#include "scenes/PlaceholderScenes.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace scenes {

namespace {

class LoadingSceneForwarder final : public engine::Component {
public:
    void Start() override { engine::SceneManager::LoadScene(kFirstGameSceneIndex); }
};

}  // namespace

void BuildLoadingScene(engine::Scene&) {
    engine::BuildScope scope;
    engine::GameObject::Create("Loading")->AddComponent<LoadingSceneForwarder>();
}

void BuildUiScene(engine::Scene&) {}

}  // namespace scenes
