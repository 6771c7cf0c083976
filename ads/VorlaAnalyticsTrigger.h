#pragma once
// Sits on a rewarded offer: reports the offer as suggested when it starts, and keeps the offer
// shown only while the platform slot of its placement has a video ready.
#include <string>

#include "engine/GameObject.h"

class VorlaAnalyticsTrigger : public engine::Component {
public:
    // The placement name of the offer it sits on (set in the scene).
    std::string RewardedName;

    void OnEnable() override;
    void Start() override;
};
