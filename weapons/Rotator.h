#pragma once
// Turns a model by touch: the home stand's weapon, the shop's previews and the final stage's guns.
// A press that a UI element takes, a press while a merge box is dragged and (with limitControl) a
// press in the lower half of the screen start no turn.
#include "engine/Curves.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Animator;
}

class Rotator : public engine::Component {
public:
    static constexpr engine::Vector3 kDefaultEuler{0, 270, -9};

    // The idle spin: _offset * _speed degrees per second.
    engine::Vector3 _offset{0, 0, 0};
    int _speed = 0;
    float rotateSpeed = 10;
    bool limitControl = false;
    bool RotateToDefault = false;
    bool isFinalGun = false;
    bool canMoveInY = false;
    engine::AnimationCurve yCurve;
    engine::Ref<engine::Animator> rotateTutAnimator;

    // Touch state.
    bool isRotating = false;
    engine::Vector2 pressPoint{0, 0};
    engine::Quaternion pressRotation{1, 0, 0, 0};

    void Start() override;
    void Update() override;
    void Reset();

    // Degrees between the press and the current point as vectors from the screen origin, negative
    // when current x press points out of the screen.
    static float TurnAngle(engine::Vector2 press, engine::Vector2 current);

private:
    void Spin();
    void Press(engine::Vector2 point);
    void Release();
};
