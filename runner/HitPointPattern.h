#pragma once
// One movement pattern of the bonus stage's aim point. The aim point's animator picks the pattern
// by its int "State"; the pattern moves the local position around where it started while that
// state is on and the animator is enabled, and leaves it alone otherwise (taps place it then).
#include "engine/GameObject.h"
#include "engine/Math.h"

class HitPointPattern : public engine::Component {
public:
    enum class Shape { Circle, SideToSide, UpAndDown, FigureEight };
    int state = 0;
    Shape shape = Shape::Circle;
    // Radius for a circle; half extents for the others.
    engine::Vector2 size{1, 1};
    float period = 1;

    void Awake() override;
    void Update() override;
    // The offset from the centre at a time.
    engine::Vector3 OffsetAt(float t) const;
    bool Running() const;

private:
    engine::Vector3 centre_{0, 0, 0};
    float time_ = 0;
    bool wasRunning_ = false;
};
