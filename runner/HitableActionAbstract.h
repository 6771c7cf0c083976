#pragma once
// What a shot target runs once when it falls: platforms, cannons and dummies.
#include "engine/GameObject.h"

class HitableActionAbstract : public engine::Component {
public:
    virtual void Action() = 0;
};
