#pragma once
// The upgrade pipe station. So far: its capacity as the level record sets it.
#include "engine/GameObject.h"

class PipeController : public engine::Component {
public:
    // The tutorial pipe has no level look-up.
    bool TutoPipe = false;
    // Authored capacity (scaled when the pipe starts).
    int TotalHealth = 0;
};
