#pragma once
// The charm progress page; so far only the confetti the weapon's charm pulse plays.
#include "engine/GameObject.h"

namespace engine {
class ParticleSystem;
}

class WeaponProgressUIPage : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> confetti;
};
