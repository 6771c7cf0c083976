#pragma once
// Scene objects of the level data and the environment, for the scene builders: the level registry
// of "BaseLevel" and the environment pool of "Start", with the plain templates of every level
// record kind, the track pieces and the theme buildings. Call these inside the builder's BuildScope.
#include <vector>

namespace engine {
class Transform;
}
class LevelsDataInGameManager;
class DontDestroyPooller;

namespace scenes {

// Template names of the record kinds, the track pieces and the buildings ("EnvBuilding<theme>").
inline constexpr const char* kSinglePlatformTemplate = "SinglePlatform";
inline constexpr const char* kSingleSideBandTemplate = "SingleSideBand";
inline constexpr const char* kEndLineTemplate = "EndLine";

// Registers every record kind's template, the track pieces, the 14 building templates, the flag
// cloth materials and the level data assets. Registering again replaces them.
void RegisterLevelTemplates();

// "BaseLevel": the registry object "LevelsData" with every template set, the level lists of
// resources/levels/ for 0..140 and the A/B variants of abIntLevels, and the rewarded-gate asset.
LevelsDataInGameManager* AddLevelObjects(const std::vector<int>& abIntLevels, engine::Transform* parent = nullptr);

// "Start": the persistent pool object "DontDestroyPooller" with its templates and the 14 themes.
DontDestroyPooller* AddEnvironmentPool();

// An end-line object for the level's finish (a white strip across the track).
engine::Transform* AddEndLine(engine::Transform* parent = nullptr);

// The A/B level-data indices the level generator wrote variants for.
const std::vector<int>& DefaultAbIntLevels();

}  // namespace scenes
