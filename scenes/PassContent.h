#pragma once
// The battle pass on the home screen and its page, and the run-boost indicators.
#include "engine/GameObject.h"

namespace scenes {

void AddPassAndBoosts(engine::GameObject* canvas);

}  // namespace scenes
