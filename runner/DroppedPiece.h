#pragma once
// A piece of damage on its way to the magazine station: the dropped-piece pool hands these out
// with their power. The station and the belt ride come with the station itself.
#include "engine/GameObject.h"

class DroppedPiece : public engine::Component {
public:
    float moveSpeed = 0;
    float jumpToBandDuration = 0;
    bool isPlacedToBand = false;
    // Damage this piece adds when it reaches the machine.
    int power = 0;
};
