#pragma once
// A banner's shot zone: bullets pass through and take the player's power off the banner.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Resources.h"

class FlagController;

class FlagShotTrigger : public engine::Component {
public:
    // A visible bullet made at the hit and thrown forward.
    engine::Template _flagHitBullet;
    engine::Ref<FlagController> _flag;

    void Action(engine::Vector3 hitPoint);
};
