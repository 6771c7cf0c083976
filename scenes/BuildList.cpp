#include "scenes/BuildList.h"

#include "engine/Scene.h"
#include "scenes/BaseLevelScene.h"
#include "scenes/DriverTestScene.h"
#include "scenes/FactoryScene.h"
#include "scenes/MetaEconomyTestScene.h"
#include "scenes/MetaProgressTestScene.h"
#include "scenes/PlaceholderScenes.h"
#include "scenes/StartScene.h"

namespace scenes {

void RegisterBuildList() {
    engine::SceneManager::ClearBuildList();
    engine::SceneManager::AddToBuildList("Loading", BuildLoadingScene);
    engine::SceneManager::AddToBuildList("BaseLevel", BuildBaseLevelScene);
    engine::SceneManager::AddToBuildList("Start", BuildStartScene);
    engine::SceneManager::AddToBuildList("MetaLevel", BuildMetaLevelScene);
    engine::SceneManager::AddToBuildList("UI", BuildUiScene);
    // The headless driver's own scenarios.
    engine::SceneManager::AddToBuildList("DriverTest", BuildDriverTestScene);
    // The package's economy pieces, reached only with --scene.
    engine::SceneManager::AddToBuildList("MetaEconomyTest", BuildMetaEconomyTestScene);
    // The package's progression pieces, reached only with --scene.
    engine::SceneManager::AddToBuildList("MetaProgressTest", BuildMetaProgressTestScene);
}

}  // namespace scenes
