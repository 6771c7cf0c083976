#include "frame/GameManager.h"

#include "engine/Prefs.h"
#include "engine/Singleton.h"

engine::Ref<GameManager> GameManager::Instance;

void GameManager::Awake() {
    engine::ClaimNewest(Instance, this);
    GameLevel = engine::Prefs::GetInt("Level");
}
