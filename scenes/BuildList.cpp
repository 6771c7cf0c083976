#include "scenes/BuildList.h"

#include "engine/Scene.h"
#include "scenes/DriverTestScene.h"

namespace scenes {

void RegisterBuildList() {
    engine::SceneManager::ClearBuildList();
    // The first scene is empty until the start-up scene is authored.
    engine::SceneManager::AddToBuildList("Start", [](engine::Scene&) {});
    engine::SceneManager::AddToBuildList("DriverTest", BuildDriverTestScene);
}

}  // namespace scenes
