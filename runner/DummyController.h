#pragma once
// An enemy dummy (also the piggy bank, the cash machine, the chest dummy and the final-stage
// dummy): it shoots, may strafe, may wear a shield, runs at the player when started, and dies into
// a ragdoll and thrown coins.
#include <string>
#include <vector>

#include "engine/Curves.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "runner/HitableActionAbstract.h"
#include "runner/IShotable.h"

namespace engine {
class Animator;
class Collider;
class Image;
class Material;
class Renderer;
class Rigidbody;
class WorldText;
}

class DummyController : public HitableActionAbstract, public IShotable {
public:
    bool isChestDummy = false;
    float chestDummyDurationToEscape = 2;
    float chestRunSpeed = 8;
    float chestEscapeRunSpeedMultiplier = 2;
    float chestStrafeSpeed = 4;
    engine::Ref<engine::GameObject> skinnedMeshToClose;
    engine::Ref<engine::GameObject> staticModel;
    std::vector<engine::Ref<engine::GameObject>> deadDroppedPieces;
    bool isFinalDummy = false;
    std::vector<engine::Ref<engine::GameObject>> staticModelsByWeaponLevel;
    std::vector<engine::Ref<engine::GameObject>> skinnedMeshRenderersByWeaponLevel;
    bool canFire = false;
    int maxHealth = 10;
    float fireDelayInSec = 0.4f;
    int _currentHealth = 0;
    engine::Ref<engine::WorldText> healthText;
    engine::Ref<engine::Image> healthBar;
    engine::Ref<engine::Transform> rifleModel;
    bool canPassThrough = false;
    engine::Ref<engine::GameObject> deathParticleSystem;
    // Effects copied at a hit, at the place of the hit and death effects.
    engine::Template onHitParticleSystem;
    engine::Template onHitdeathParticleSystem;
    engine::Ref<engine::GameObject> _runTrigger;
    std::shared_ptr<engine::Material> _targetMaterial;
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    engine::Ref<engine::Animator> _anim;
    bool IsRunable = false;
    bool isDead = false;
    bool run = false;
    bool runable = false;
    bool canStrafe = false;
    std::vector<engine::Ref<engine::Collider>> colliders;
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
    std::vector<engine::Ref<engine::GameObject>> money;
    float walkDurationInSecond = 1.5f;
    float xLimit = 4;
    float waitDurationAtSides = 0.8f;
    bool isPiggy = false;
    bool isAtm = false;
    bool isShielded = false;
    int hitCountToBreakShield = 0;
    std::vector<engine::Ref<engine::GameObject>> shieldCasePieces;
    std::vector<engine::Ref<engine::GameObject>> shieldVisorPieces;
    engine::Ref<engine::GameObject> shieldCase;
    engine::Ref<engine::GameObject> shieldVisor;
    int shieldHitAmount = 0;
    engine::Ref<engine::GameObject> shieldCanvas;
    engine::Ref<engine::WorldText> shieldHealthText;
    engine::Ref<engine::Image> shieldHealthImage;
    // Hits the shield takes, over the stored "Level".
    engine::AnimationCurve shieldHealth;
    float _targetMovePosX = 0;
    float strafeLimit = 5;
    float _speedMultiplier = 1;
    float nextTarget = 4.5f;
    float moneyThrowHeight = 3;
    int moneyjumpCount = 1;
    float moneyJumpDuration = 0.6f;
    // The body's own collider (switched off at death).
    engine::Ref<engine::Collider> bodyCollider;
    // The player runs at this speed towards -z.
    static constexpr float kRunSpeed = 12;

    // Disabled: the object is switched off and nothing else happens. Enabled: see the design.
    void Init(bool isEnabled, int health);
    void SetHealth(int health);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // A target's fall starts it running.
    void Action() override;
    void GoRun();
    // A bullet's hit.
    void OnHit(int damage) override;
    // Explosions: a barrel, a bullet's splash, a cannon.
    void VarilHit(int damage);
    // Splash that kills at once.
    void VarilHitNoFly(int damage);
    void GetCoinOnHit(int coin) override;

    // The ragdoll: colliders and bodies of the children (each list's first excepted) switch to
    // physics, the animator goes off.
    void RagdollOn();
    // Shows the skin of the stored "MaxWeapon" (final dummies only).
    void SkinByWeapon(bool animated);

private:
    void ShieldSetup();
    void ShieldHit(bool breakAll);
    void ReplaceStaticModel();
    void DeadTint();
    void ThrowCoins(bool scatter);
    void SpawnAbove(const char* resource);
    void HideModels();
    void StopAll();
    void DeadCommon();
    engine::Routine Attack();
    engine::Routine Strafe();
    engine::Routine ChestEscape();
    engine::Routine ShutDown();

    engine::Subscription weaponEquipped_;
    bool animatedOn_ = false;
};

// Starts its dummy when the player comes near, then switches itself off.
class DummyDistanceTrigger : public engine::Component {
public:
    engine::Ref<DummyController> _dummyController;
    void OnTriggerEnter(engine::Collider* other) override;
};
