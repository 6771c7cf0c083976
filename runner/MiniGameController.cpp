#include "runner/MiniGameController.h"

#include "engine/Singleton.h"

engine::Ref<MiniGameController> MiniGameController::Instance;

void MiniGameController::Awake() { engine::ClaimNewest(Instance, this); }
