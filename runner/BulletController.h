#pragma once
// One pooled shot (pool "Bullet"): it flies straight for its lifetime, may lose damage over its
// flight, and on a trigger contact decides by what it meets what it damages. Weapons whose
// bullets explode also hit every dummy, stone and safe within a radius.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class TrailRenderer;
class Collider;
}
class WeaponSkillsSO;
class TasController;
class KasaController;
class DummyController;

class BulletController : public engine::Component {
public:
    // Exactly one look is shown.
    std::vector<engine::Ref<engine::GameObject>> _bulletsColors;
    int oldOffset = 0;
    engine::Ref<engine::TrailRenderer> _trailRenderer;
    engine::Ref<engine::GameObject> singleBulletEffect;
    float bulletSpeed = 120;
    bool fireOn = false;
    // The side bullets of a double or triple weapon; gates read it.
    bool multiBullet = false;
    int Damage = 0;
    float baseDamage = 0;
    float lifeTime = 0;
    float lifeMaxTime = 0;
    float timeBulletStartedMoving = 0;
    engine::Vector3 randomXY{0, 0, 0};
    const WeaponSkillsSO* _weaponSkillsSo = nullptr;
    bool canExplode = false;
    float explodeRadius = 0;
    engine::Ref<TasController> _tasController;
    engine::Ref<KasaController> _kasaControllerGO;
    std::vector<engine::Ref<DummyController>> _dummyTriggers;
    std::vector<engine::Ref<TasController>> _tasTriggers;
    std::vector<engine::Ref<KasaController>> _kasaController;

    // Angles in degrees. Takes the next bullet of the ring (one still in flight too).
    static void CreateBullet(int damage, engine::Vector3 position, engine::Vector3 eulerAngles, float lifetime, int look,
                             const WeaponSkillsSO* skills, float extraScale, bool multi);
    void Setup(int damage, float lifetime, const WeaponSkillsSO* skills, float extraScale, bool multi);
    void AdjustColor(int look);
    void Explode();

    // A shell weapon's pellet count, at least 1; a weapon whose data says less is logged once.
    static int ShellCountOf(const WeaponSkillsSO& skills);
    // Skills of a shot fired without any (plain defaults).
    static const WeaponSkillsSO& DefaultSkills();

    void Start() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    void EndBullet();
    const WeaponSkillsSO& Skills() const;
};
