#pragma once
// The shine on a rewarded button: a bar that sweeps across it again and again, the button giving
// a small pulse after every third sweep.
#include "engine/GameObject.h"

class RewardedEffectController : public engine::Component {
public:
    // World x where each sweep starts, and the local x where it ends.
    float StartX = 0;
    float EndX = 0;
    // What pulses; the parent when unset.
    engine::Ref<engine::Transform> ScaleObject;
    bool active = false;
    // Sweeps since the last pulse.
    int count = 0;

    void OnEnable() override;
    void OnDisable() override;

    void StartAction();

private:
    void SweepDone();
    void Pulse();
};
