#pragma once
// The runner: the single player component of the level scene. It carries the equipped weapon,
// moves forward on its own, follows the player's drag within the track and fires volleys at the
// rate its weapon's parts give.
#include <string>
#include <vector>

#include "engine/Curves.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class ParticleSystem;
}
class WeaponSkillsSO;
class TargetController;
class DoorController;
class TasController;
class MiniGameDoor;
enum class DoorType;

class PlayerController : public engine::Component {
public:
    // The newest copy wins.
    static engine::Ref<PlayerController> Instance;
    static constexpr int WeaponPoseCount = 20;
    static constexpr int MaxRate = 2500;
    static constexpr int MaxRange = 350;
    static constexpr float TrackHalfWidth = 6;
    static constexpr float MaxRoll = 15;

    // Run flags.
    // Set while a run's coins must not reach the wallet (the hub's AddCoin does nothing then).
    bool noMoneyGain = false;
    bool gameOn = false;
    bool control = false;
    bool run = false;
    // Armed by the weapon once it reaches the hand.
    bool fireOn = false;
    bool rayFireOn = false;
    bool press = false;

    // Fire stats. The boost flags and powerBoostCount are the run boosts'; read only here.
    int Power = 0;
    int Range = 0;
    int Rate = 0;
    int powerBoostCount = 0;
    int BoostRate = 0;
    int BoostRange = 0;
    bool PowerBoostOpen = false;
    bool RangeBoostOpen = false;
    bool RateBoostOpen = false;

    // Seconds between two volleys, the bullet's lifetime in seconds, the extra bullet scale and
    // the seconds since the last volley.
    float fireRate = 0;
    float fireRange = 0;
    float fireBulletScale = 0;
    float fireTime = 0;
    float startFireRange = 0.3f;
    float fireRangeMultiplier = 0.001f;
    float fireRateMultiplier = 0.001f;
    float startFireRate = 0;
    float hapticDelay = 0.2f;
    float hapticTime = 0.2f;

    // Movement: authored speeds, the belt's extra speed and the pointer.
    float _forwardSpeed = 0;
    float _swipeSpeed = 0;
    float _extraSpeed = 0;
    std::string lastId;
    engine::Vector3 lastMousePoint{0, 0, 0};
    engine::Vector3 difference{0, 0, 0};

    // Weapon state.
    const WeaponSkillsSO* weaponSkillsSo = nullptr;
    const WeaponSkillsSO* _lastBonusSo = nullptr;
    bool _doSingleBonusShot = false;
    int bulletColor = 0;
    bool multiplier = false;
    bool doubleWeapon = false;
    bool tripleWeapon = false;
    engine::Ref<engine::GameObject> weapon2;
    engine::Ref<engine::GameObject> weapon3;
    // One muzzle flash per look.
    std::vector<engine::Ref<engine::ParticleSystem>> _fireParticleArray;
    engine::Ref<engine::ParticleSystem> _fireParticle;
    engine::Ref<engine::ParticleSystem> _fireParticle2;
    engine::Ref<engine::ParticleSystem> _fireParticle3;
    // Rolls while steering.
    engine::Ref<engine::Transform> _rotateableWeapon;
    // Spins and shakes on hits; its animator is the charm reveal's (authored disabled).
    engine::Ref<engine::Transform> _weaponHitAndRotateParent;
    engine::Ref<engine::Animator> hitRotate;
    engine::Vector3 leftHitVector{0, -10, 0};
    engine::Vector3 rightHitVector{0, 10, 0};
    // Rate stat plus boost to seconds between volleys; the scene authors the real one.
    engine::AnimationCurve rateCurve = engine::AnimationCurve::Constant(0, static_cast<float>(MaxRate), 0.4f);
    engine::Ref<TargetController> currentTarget;

    // Run bookkeeping.
    float GameTime = 0;
    int startCoin = 0;
    bool firstFail = false;
    bool isOnFeverNoFail = false;
    bool isPushed = false;
    float pushDelayInSecond = 0;
    engine::Ref<DoorController> doorRw;
    bool canFire = false;
    bool inState = false;
    bool shotting = false;
    bool isNewWeaponUnlocked = false;

    // Scene references.
    engine::Ref<engine::Transform> TankGO;
    engine::Ref<engine::Transform> FinalCameraPos;
    engine::Ref<engine::Transform> NewWeaponCameraPos;
    // The camera rig's fail view, a child of the player.
    engine::Ref<engine::Transform> failCamPos;
    engine::Ref<engine::Transform> _moneyTransform;
    engine::Ref<engine::ParticleSystem> _greenParticleSystem, _redParticleSystem, _blendParticleSystem;
    engine::Ref<engine::ParticleSystem> _feverRuzgar, _feverBomb, powerUpParticleSystem;
    engine::Ref<engine::GameObject> powerShotVfx;
    engine::Ref<engine::GameObject> BombParticle;
    int _shotLayer = 0;
    int _targetLayer = 0;

    // The hand: the holder the weapon flies to, the weapon's pose there (one per weapon) and the
    // weapon's bullet exit.
    engine::Ref<engine::Transform> weaponParentTransform;
    std::vector<engine::Ref<engine::Transform>> weapons;
    engine::Ref<engine::Transform> bulletExitPos;
    // What a copy weapon is built from, one per weapon index.
    std::vector<engine::Template> weaponCopyTemplates;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void StartGame();
    void OnTriggerEnter(engine::Collider* other) override;
    void SetExtraSkills(const WeaponSkillsSO* skills);
    void AdjustFireRate();
    void AdjustRangeRate();
    // Weapon level-ups call it; the power is not rebuilt from the weapon.
    void AdjustPower() {}
    void ChangeWeapon(int weaponIndex);
    engine::Transform* GetParentWeapon() const { return _rotateableWeapon.get(); }
    void CloseCopyWeapons();
    void AdjustFireParticle();
    void BlendParticleStart();
    void SetBlendParticleToWeaponController();
    void StartUpgradeButtonEffect() { StartPositiveEffect(""); }
    void StartPositiveEffect(const std::string& text);
    void StartNegativeEffect(const std::string& text);
    void OpenTank();
    void SetExtraSpeed(float speed, const std::string& id);

    // One volley.
    void Fire(bool canDoubleFire);
    void FireToTarget(TargetController* target);
    void FireToTarget(engine::Vector3 point);
    void GoDoubleWeapon();
    void GoTripleWeapon();
    void StartDoubleParticle();
    void PowerUpSingleShot(const WeaponSkillsSO* skills);
    void RayForwardControl();
    engine::Routine FireContinuously();

    // Divides by w and clamps each axis with a bound above 0 to +-bound degrees; a half turn
    // (|w| below 1e-6) comes back unchanged.
    static engine::Quaternion ClampRotation(engine::Quaternion q, engine::Vector3 bounds);
    // The boosted rate by the stored "Level".
    static int BoostRateForLevel(int level);
    // Bullet and muzzle-flash look of a weapon: weapon 3 takes look 0.
    static int LookIndexOf(int weaponIndex);
    // The run's rate and range from the stored part values of a weapon (rate with 4 x "RateLevel").
    static int RateFromParts(int weaponIndex);
    static int RangeFromParts(int weaponIndex);

    // Contacts and gate effects.
    // What a gate does when it is applied, read off the gate at the contact.
    struct GateEffect {
        DoorType type{};
        int value = 0;
        float powerFloat = 0;
        float scaleValue = 0;
        // What the gate's formulas add to the stats.
        float power = 0, rate = 0, range = 0;
        bool timed = false;
        float seconds = 0;
        // The contact gate's power cap; the rewarded gate has none.
        int maxPower = 9999;
    };
    static GateEffect GateEffectOf(const DoorController& door);
    // "+2.5 POWER", "+3 POWER", "-4 POWER": one decimal only when there is a fraction.
    static std::string PowerText(float doorPowerFloat);
    void ApplyGate(const GateEffect& gate, bool rewarded);
    // The timed gate's end: its amount taken back, Power floored at 1.
    void UndoGate(const GateEffect& gate);
    void RewardedDoorAction(DoorController* door);
    void CallRewardedDoor();
    void PushBack(bool dropMoney);
    void PushBackOnlyMoney();
    void ThrowMoney();
    void OpenMoneyParticle();
    void StartBomb();
    void StopFeverEffect();
    // A final stone, safe or gift box: the run's end, once per run.
    void EndOfRun();

    // The bonus stage: its door's hand-over, and the way back to the run. Neither WinMiniGame nor
    // LoseMiniGame stops the aiming; the stage calls CloseTarget for that.
    void StartMiniGame(MiniGameDoor* door);
    void WinMiniGame(int count);
    void LoseMiniGame();
    void CloseTarget() { shotting = false; }
    // How far ahead of the runner the aim point must be for a tap to fire.
    static constexpr float kMinAimAhead = 10;

    // End of the run and the revive.
    bool CanRevive() const;
    void PauseGame();
    void GoLife();
    void StartNewWeaponSequence();
    // The part of GoLife that runs at the end of its jump.
    void AfterRevive();
    // The revive's rate: x1.75 below 300, else x1.3, truncated into 0..2000.
    static int RevivedRate(int rate);

private:
    engine::Routine TimedUndo(GateEffect gate);
    engine::Routine NewWeaponSequence();
    engine::Routine PowerUpSingleShotRoutine(const WeaponSkillsSO* skills);
    engine::Routine DelayedFire(float seconds);
    engine::Routine LoadedCheckpoint(int gameLevel);
    engine::Routine MiniGameRoutine(engine::Ref<MiniGameDoor> door);
    engine::Routine WinMiniGameRoutine(int count);
    engine::Routine LoseMiniGameRoutine();
    // Evolve texts go to the hub once it shows them; until then they are logged.
    static void ShowEvolveText(const std::string& text, bool isPositive);
    static void Restart(engine::ParticleSystem* p);
    int CurrentWeaponIndex() const;
    engine::GameObject* CopyWeapon(float localX, bool underWeapon);
    float tankPlaceX_ = 0;
    // Standing walls and towers already touched once this scene.
    std::vector<engine::Ref<DoorController>> touchedGates_;
};
