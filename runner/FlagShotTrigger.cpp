#include "runner/FlagShotTrigger.h"

#include "runner/FlagController.h"

void FlagShotTrigger::Action(engine::Vector3) {
    if (FlagController* flag = _flag.get()) flag->OnHit();
}
