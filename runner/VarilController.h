#pragma once
// The explosive barrel. So far: the health a level record sets.
#include "engine/GameObject.h"

class VarilController : public engine::Component {
public:
    int health = 0;
    int totalHealth = 0;
};
