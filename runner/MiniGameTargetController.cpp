#include "runner/MiniGameTargetController.h"

#include "engine/Singleton.h"

engine::Ref<MiniGameTargetController> MiniGameTargetController::Instance;

void MiniGameTargetController::Awake() { engine::ClaimNewest(Instance, this); }

void MiniGameTargetController::OnHit(bool) {
    if (!started || dead) return;
    ++count;
}
