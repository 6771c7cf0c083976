#pragma once
// Turns its object about its local y axis while the animator beside it is enabled and plays the
// state "Spin" (one turn per pass of the state); the animator itself moves no transforms.
#include <optional>

#include "engine/GameObject.h"
#include "engine/Math.h"

class HitRotateSpin : public engine::Component {
public:
    static constexpr const char* SpinState = "Spin";
    static constexpr float TurnSeconds = 1.5f;

    void LateUpdate() override;

private:
    std::optional<engine::Quaternion> rest_;
};
