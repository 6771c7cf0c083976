#pragma once
// The game's build list and its environment pool on an in-memory prefs store, for tests that load
// the real scenes; and the matching clean-up.
#include <memory>

#include "engine/DataAsset.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "platform/publisher/Config.h"
#include "runner/DontDestroyPooller.h"
#include "scenes/BuildList.h"
#include "scenes/LevelObjects.h"

namespace testsupport {

inline DontDestroyPooller* SetUpGameScenes() {
    engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
    publisher::Config::Reset();
    scenes::RegisterBuildList();
    engine::BuildScope scope;
    return scenes::AddEnvironmentPool();
}

inline void TearDownGameScenes() {
    engine::Resources::ClearTemplates();
    engine::Assets::UnloadAll();
    publisher::Config::Reset();
    engine::Prefs::UseStore(nullptr);
}

}  // namespace testsupport
