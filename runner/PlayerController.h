#pragma once
// The runner: the player component of the level scene. So far its stats and the two derived
// firing values, the weapon holder and poses the weapon flies to, the effects the weapon calls, and
// the fail view of the camera rig.
#include <vector>

#include "engine/Curves.h"
#include "engine/GameObject.h"

namespace engine {
class ParticleSystem;
}

class PlayerController : public engine::Component {
public:
    // The newest copy wins.
    static engine::Ref<PlayerController> Instance;
    static constexpr int WeaponPoseCount = 20;
    static constexpr int MaxRate = 2500;
    static constexpr int MaxRange = 350;

    bool gameOn = false;
    // Set while a run's coins must not reach the wallet (the hub's AddCoin does nothing then).
    bool noMoneyGain = false;
    // The camera rig's fail view, a child of the player.
    engine::Ref<engine::Transform> failCamPos;
    bool fireOn = false;
    int Power = 0;
    int Range = 0;
    int Rate = 0;
    int BoostRate = 0;
    int BoostRange = 0;
    bool RateBoostOpen = false;
    bool RangeBoostOpen = false;
    // Seconds between two volleys, and the bullet's lifetime in seconds.
    float fireRate = 0;
    float fireRange = 0;
    float startFireRange = 0.3f;
    float fireRangeMultiplier = 0.001f;
    // Rate stat (0-2500) to seconds between volleys; a straight line until the run is tuned.
    engine::AnimationCurve rateCurve = engine::AnimationCurve::Linear(0, 0.5f, static_cast<float>(MaxRate), 0.05f);

    engine::Ref<engine::Transform> weaponParentTransform;
    // The weapon's pose in the hand, one per weapon.
    std::vector<engine::Ref<engine::Transform>> weapons;
    engine::Ref<engine::Transform> bulletExitPos;
    engine::Ref<engine::ParticleSystem> _fireParticle;
    engine::Ref<engine::ParticleSystem> _blendParticleSystem;

    void Awake() override;

    void AdjustFireRate();
    void AdjustRangeRate();
    // Weapon level-ups call it; the power is not rebuilt from the weapon.
    void AdjustPower() {}
    void AdjustFireParticle();
    void BlendParticleStart();
    // The boosted rate by the stored "Level".
    static int BoostRateForLevel(int level);
};
