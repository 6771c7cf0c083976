#pragma once
// The weapon holder's kick: each shot pushes the target rotation, which springs back to rest.
#include "engine/GameObject.h"
#include "engine/Math.h"

class WeaponRecoil : public engine::Component {
public:
    static engine::Ref<WeaponRecoil> Instance;

    // Kick sizes in degrees.
    float recoilX = 0;
    float recoilY = 0;
    float recoilZ = 0;
    float snappiness = 0;
    float returnSpeed = 0;
    engine::Vector3 targetRotation{0, 0, 0};
    engine::Vector3 currentRotation{0, 0, 0};
    engine::Vector3 maxClamp{0, 0, 0};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void RecoilFire();
};
