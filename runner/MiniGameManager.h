#pragma once
// An on-screen decoy that wanders around an anchor on a weaving path. Optional; no stage places it.
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class RectTransform;
}

class MiniGameManager : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _targetTransform, _targetPos, _moveableArea;
    float _movementSpeed = 1000;
    float curveAmount = 1;
    float curveOffset = 10;
    float curveMultiplier = 50;
    bool _isMoving = false;
    static constexpr float kRadius = 50;

    void Start() override;
    void Update() override;
    engine::Vector2 GetCurvedPosition(engine::Vector2 p, engine::Vector2 t, float u) const;
    // A move from s towards t: its overshoot point and duration.
    void BeginMove(engine::Vector2 s, engine::Vector2 t);

private:
    void NewMove();
    engine::Vector2 start_{0, 0}, target_{0, 0}, overshoot_{0, 0};
    float elapsed_ = 0, duration_ = 0;
    engine::Vector2 recorded_{0, 0};
};
