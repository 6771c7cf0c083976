#pragma once
// The screen crosshair that follows the bonus stage's aim point, and a recoil jitter for a stage
// crosshair.
#include "engine/GameObject.h"
#include "engine/Math.h"

class CrosshairController : public engine::Component {
public:
    static engine::Ref<CrosshairController> Instance;

    // The stage's aim point; the current stage's when unset.
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<engine::Transform> rectTransform;

    void Awake() override;
    void Update() override;
    // A tap in the card game: the crosshair blinks where it aims.
    void PositionChanged();

private:
    engine::Transform* Target() const;
};

class MiniGameCrosshairController : public engine::Component {
public:
    engine::Vector3 currentPosition{0, 0, 0};
    engine::Vector3 targetPosition{0, 0, 0};
    float recoilX = 0, recoilY = 0, recoilZ = 0;
    float snappiness = 8;
    float returnSpeed = 3;

    void Update() override;
    // Meant for an authored firing event; nothing calls it.
    void RecoilFire();

private:
    bool moving_ = false;
};
