#pragma once
// A piece of damage on its way to the magazine station: the dropped-piece pool hands these out
// with their power; enabled, a piece jumps onto the station's belt and rides it forward.
#include "engine/GameObject.h"

class DroppedPiece : public engine::Component {
public:
    // The belt's line beside the track.
    static constexpr float kBeltX = -8.66f;
    static constexpr float kBeltY = -9.38f;

    float moveSpeed = 0;
    float jumpToBandDuration = 0;
    bool isPlacedToBand = false;
    // Damage this piece adds when it reaches the machine.
    int power = 0;

    void OnEnable() override;
    void Update() override;
};
