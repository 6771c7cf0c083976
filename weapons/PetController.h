#pragma once
// One pet model in the run: it rides beside the player in world space and, while the run is on,
// fires its own bullets at its own rhythm. The placeholder model does nothing at all.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "weapons/PetData.h"

namespace engine {
class Animator;
class ParticleSystem;
}
class PlayerController;
class WeaponSkillsSO;

class PetController : public engine::Component {
public:
    static constexpr float ShotDelay = 0.3f;
    // The follow closes this fraction of the gap per second (of a frame's time, at most all of it).
    static constexpr float FollowRate = 10;
    static constexpr float MaxX = 6;

    bool isDefaultPet = false;
    engine::Ref<PetData> petData;
    engine::Ref<engine::Transform> _bulletExitPos;
    // Empty for a one-muzzle pet.
    engine::Ref<engine::Transform> _bulletExitPosOther;
    engine::Ref<engine::ParticleSystem> _hitParticle;
    engine::Ref<engine::Animator> animator;
    int Damage = 0;
    float TimeRate = 1;
    int bulletType = 0;
    float CurrentTime = 0;
    // Bullet scale 0.5, the rest at its defaults; shared by every pet for the whole process, since
    // a bullet in flight keeps a pointer to its skills.
    const ::WeaponSkillsSO* WeaponSkillsSO = nullptr;
    engine::Ref<PlayerController> playerController;
    engine::Vector3 pos{0, 0, 0};
    engine::Vector3 distancePlayer{-2, 0, 0};
    bool stopFire = false;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // The damage each bullet of one shot carries.
    static int BulletDamage(int damage, bool twoMuzzles);
    // The pets' bullet skills.
    static const ::WeaponSkillsSO* PetSkills();

private:
    engine::Routine Shot();
    void Fire();

    // Its height over the player's, from where it was placed.
    float height_ = 0;
};

// The model's recoil: the animator moves no transforms, so this kicks the body back while the
// "Shot" state plays.
class PetRecoil : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> body;
    // How far back at the middle of the kick.
    float kick = 0.15f;

    void Update() override;

private:
    engine::Vector3 rest_{0, 0, 0};
    bool hasRest_ = false;
};
