#pragma once
// The small components that dress a gate: the recoil spring of a rewarded face, the flashing tower
// rock, the spinning holder and the swinging chain.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {
class HingeJoint;
class Renderer;
}

// Spherical blend of two vectors (direction by angle, length linearly), as rotations in degrees
// are blended by the recoil springs.
engine::Vector3 SlerpVector(const engine::Vector3& a, const engine::Vector3& b, float t);

// A recoil spring on an object's local rotation (degrees).
class TargetRecoil : public engine::Component {
public:
    engine::Vector3 currentRotation{0, 0, 0};
    engine::Vector3 targetRotation{0, 0, 0};
    float recoilX = 0, recoilY = 0, recoilZ = 0;
    float snappiness = 8;
    float returnSpeed = 3;
    bool _overrideBase = false;
    engine::Vector3 _overrideOffset{0, 0, 0};
    // Clamp the z tilt to -11..30 degrees.
    bool Ads = false;

    void Start() override;
    void Update() override;
    // A kick: -10..-40 degrees more on z.
    void Action();
    void RecoilFire() { Action(); }
    engine::Vector3 Rest() const { return _overrideBase ? _overrideOffset : engine::Vector3(0, 0, 0); }
};

class TowerPart : public engine::Component {
public:
    engine::Color baseColor = engine::Color::White();
    engine::Color hitColor = engine::Color::White();
    std::vector<engine::Ref<engine::Renderer>> meshRenderers;
    float flashSeconds = 0.2f;
    bool started = false;

    void Start() override;
    // To the hit colour and back; ignored while a flash runs.
    void ChangeColor();
};

class RotatableDoor : public engine::Component {
public:
    bool canRotate = false;
    float rotateSpeed = 0;
    void Update() override;
};

class ZincirSpin : public engine::Component {
public:
    engine::Ref<engine::HingeJoint> joint;
    float maxX = 15;
    float maxY = -15;
    float current = 0;
    bool right = true;

    void Start() override;
    void Update() override;
};
