#pragma once
// Small animations of the tutorial objects, started by enabling, starting or updating their object:
//   MoveHand              to and fro between two markers, one second each way;
//   ScaleHand             a pulse of +-0.2 in size every half second;
//   RotateWeaponTutorial  the rotate-weapon arrow: one turn and a half, then it shrinks away;
//   Rotetor               a constant spin about the local up axis.
// A finger re-enabled while a step of its earlier enable still runs keeps one chain: the old
// chain's next step sees it is stale and ends.
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Routine.h"

class MoveHand : public engine::Component {
public:
    engine::Ref<engine::Transform> _rightPos, _leftPos;

    void OnEnable() override;
    void OnDisable() override { running_ = false; }
    bool Running() const { return running_; }

private:
    void MoveTo(bool right, std::uint64_t chain);
    bool running_ = false;
    std::uint64_t chain_ = 0;
};

class ScaleHand : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    // An on-screen finger: it grows first and is back at scale 1 as soon as it is disabled.
    bool ui = false;

    void OnEnable() override;
    void OnDisable() override;
    bool Running() const { return running_; }

private:
    void Pulse(bool grow, std::uint64_t chain);
    bool running_ = false;
    std::uint64_t chain_ = 0;
};

class RotateWeaponTutorial : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine ShrinkAway();
};

class Rotetor : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 50;
    void Update() override;
};
