#include "runner/TargetController.h"

void TargetController::OnHit() { dead = true; }
