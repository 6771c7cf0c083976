#include "scenes/BuildList.h"

#include "engine/Scene.h"
#include "scenes/DriverTestScene.h"
#include "scenes/StartScene.h"

namespace scenes {

void RegisterBuildList() {
    engine::SceneManager::ClearBuildList();
    engine::SceneManager::AddToBuildList("Start", BuildStartScene);
    engine::SceneManager::AddToBuildList("DriverTest", BuildDriverTestScene);
}

}  // namespace scenes
