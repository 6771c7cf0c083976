#include "scenes/PlaceholderScenes.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "scenes/SceneUi.h"

namespace scenes {

namespace {

class LoadingSceneForwarder final : public engine::Component {
public:
    void Start() override { engine::SceneManager::LoadScene(kFirstGameSceneIndex); }
};

// The factory's placeholder exit: back to the home screen.
class MetaLevelBack final : public engine::Component {
public:
    void Back() { engine::SceneManager::LoadScene("BaseLevel"); }
};

}  // namespace

void BuildLoadingScene(engine::Scene&) {
    engine::BuildScope scope;
    engine::GameObject::Create("Loading")->AddComponent<LoadingSceneForwarder>();
}

void BuildMetaLevelScene(engine::Scene&) {
    engine::BuildScope scope;
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* canvas = ui::MakeCanvas("Canvas", 0);
    ui::Label("Title", canvas, "FACTORY", {0, 500}, {900, 140}, 90);
    engine::GameObject* back = ui::Element("BackButton", canvas, {0, -600}, {400, 150});
    back->AddComponent<engine::Image>()->SetColor(engine::Color(0.25f, 0.4f, 0.7f, 1));
    ui::Label("Label", back, "BACK", {0, 0}, {400, 150}, 64);
    auto* exit = back->AddComponent<MetaLevelBack>();
    back->AddComponent<engine::Button>()->onClick.Add(exit, &MetaLevelBack::Back);
}

void BuildUiScene(engine::Scene&) {}

}  // namespace scenes
