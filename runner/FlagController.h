#pragma once
// A pair of cloth banners across the track. So far: the healths and cloth materials a level record
// sets.
#include <vector>

#include "engine/GameObject.h"

class FlagController : public engine::Component {
public:
    int Health = 0;
    int startingHealth = 0;
    bool killable = true;
    // The tearable cloth; its renderer takes the record's material.
    engine::Ref<engine::GameObject> _obiCloth;

    // A bullet through the shot zone.
    void OnHit() { if (Health > 0) --Health; }
};

class FlagManager : public engine::Component {
public:
    // The first is the left banner, the last the right one.
    std::vector<engine::Ref<FlagController>> _flags;
};
