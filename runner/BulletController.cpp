/*
 * Flies pooled bullets and settles what they hit. CreateBullet takes one from the pool and Setup
 * resets it for the weapon; FixedUpdate then moves it until its lifetime runs out or
 * OnTriggerEnter ends it. A hit is matched against the target types in a fixed order, and an
 * explosive bullet passes its damage on through Explode. Ending a bullet only deactivates it, so
 * its position and fields can still be read afterwards, which the explosion relies on.
 */
#include "runner/BulletController.h"

#include <set>
#include <string>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "frame/AudioManager.h"
#include "frame/GameManager.h"
#include "frame/ObjectPooler.h"
#include "platform/haptics/Haptics.h"
#include "runner/DoorController.h"
#include "runner/DummyController.h"
#include "runner/FlagShotTrigger.h"
#include "runner/IShotable.h"
#include "runner/KasaController.h"
#include "runner/LevelNumbers.h"
#include "runner/MiniGameController.h"
#include "runner/MiniGameTargetController.h"
#include "runner/NotificationManager.h"
#include "runner/TargetController.h"
#include "runner/TasController.h"
#include "weapons/WeaponSkillsSO.h"

namespace {

constexpr engine::Vector3 kForward{0, 0, 1};
const engine::Quaternion kNoRotation{1, 0, 0, 0};

void Play(std::string_view sound) {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlaySound(sound);
}

// Looks for the particle system on the object, then in its children. A reused effect may still
// hold particles from its last use, so it is cleared before it plays.
void Restart(engine::GameObject* go) {
    if (!go) return;
    engine::ParticleSystem* ps = go->GetComponent<engine::ParticleSystem>();
    if (!ps) ps = go->GetComponentInChildren<engine::ParticleSystem>();
    if (!ps) return;
    ps->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    ps->Play(true);
}

// A missing pool skips the effect only (the pooler logs it once).
engine::GameObject* PooledEffect(std::string_view name, const engine::Vector3& at) {
    ObjectPooler* pooler = ObjectPooler::Instance.get();
    if (!pooler) return nullptr;
    engine::GameObject* go = pooler->SpawnFromPool(name, at, kNoRotation);
    Restart(go);
    return go;
}

// The game manager's hit effects are new copies; their templates end themselves.
void NewEffect(engine::Template GameManager::*field, const engine::Vector3& at) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !(gm->*field)) return;
    engine::Instantiate(gm->*field, at, kNoRotation);
}

const char* KasaEffectName(int look) {
    switch (look) {
        case 0: return "1GriKasaHit_VFX";
        case 1: return "2GoldKasaHit_VFX";
        case 2: return "3YesilKasaHit_VFX";
        default: return "4MorKasaHit_VFX";
    }
}

}  // namespace

const WeaponSkillsSO& BulletController::DefaultSkills() {
    static const WeaponSkillsSO skills;
    return skills;
}

// Keeps the count at 1 or more, because Setup divides by it. The warning comes once per weapon, as
// the set remembers each weapon's address.
int BulletController::ShellCountOf(const WeaponSkillsSO& skills) {
    if (skills.shellCount >= 1) return skills.shellCount;
    static std::set<const WeaponSkillsSO*> logged;
    if (logged.insert(&skills).second)
        engine::Debug::LogWarning("Weapon " + skills.weaponName + ": shellCount " + std::to_string(skills.shellCount) +
                                  " counts as 1");
    return 1;
}

const WeaponSkillsSO& BulletController::Skills() const { return _weaponSkillsSo ? *_weaponSkillsSo : DefaultSkills(); }

// The bullet keeps the skills pointer, not a copy, so the weapon data must outlive the flight. A
// null pointer means the default skills.
void BulletController::CreateBullet(int damage, engine::Vector3 position, engine::Vector3 eulerAngles, float lifetime,
                                    int look, const WeaponSkillsSO* skills, float extraScale, bool multi) {
    ObjectPooler* pooler = ObjectPooler::Instance.get();
    if (!pooler) {
        engine::Debug::LogWarning("CreateBullet: no object pooler; the shot is skipped");
        return;
    }
    const engine::Quaternion rotation = engine::EulerToQuaternion(eulerAngles);
    engine::GameObject* go = pooler->SpawnFromPool("Bullet", position, rotation);
    BulletController* bullet = go ? go->GetComponent<BulletController>() : nullptr;
    if (!bullet) {
        if (go) engine::Debug::LogWarning("CreateBullet: '" + go->name() + "' has no BulletController");
        return;
    }
    bullet->Setup(damage, lifetime, skills, extraScale, multi);
    bullet->AdjustColor(look);
}

void BulletController::Setup(int damage, float lifetime, const WeaponSkillsSO* skills, float extraScale, bool multi) {
    _weaponSkillsSo = skills;
    multiBullet = multi;
    // A reused bullet must not take the last flight's direct hit for this one's.
    _tasController = nullptr;
    _kasaControllerGO = nullptr;
    const WeaponSkillsSO& s = Skills();
    canExplode = s.canBulletExplode;
    explodeRadius = s.explodeRadius;
    const float scale = s.bulletScale + extraScale;
    transform()->SetLocalScale({scale, scale, scale});
    if (s.useShellShot) {
        // Drawn once per shot and added to the forward direction at each step, so a pellet flies
        // straight but off the aim. A cone of 0.1 in x gives a sideways share between -0.1 and
        // 0.1.
        randomXY = {engine::Random::Range(-s.shellCone.x, s.shellCone.x), engine::Random::Range(-s.shellCone.y, s.shellCone.y), 0};
    } else {
        randomXY = {0, 0, 0};
    }
    if (s.useExtraEffect) {
        for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(false);
        if (engine::GameObject* effect = singleBulletEffect.get()) effect->SetActive(true);
    }
    lifeMaxTime = lifetime;
    // Start of the damage fall-off, measured in real time, which runs on while game time is
    // slowed. The lifetime is counted apart from it, in fixed steps.
    timeBulletStartedMoving = engine::Time::realtimeSinceStartup();
    baseDamage = static_cast<float>(damage);
    Damage = damage;
    if (s.useShellShot) {
        // The damage is shared among the shells. For 10 over 4 shells baseDamage is 2.5 and Damage
        // 2; the fraction is kept for the fall-off, which multiplies baseDamage.
        const int shells = ShellCountOf(s);
        baseDamage = static_cast<float>(damage) / static_cast<float>(shells);
        Damage = damage / shells;
    }
    fireOn = true;
    lifeTime = 0;
    if (engine::TrailRenderer* trail = _trailRenderer.get()) trail->emitting = true;
}

// Swaps the visible look for the new one. A look outside the list hides the old one and shows
// none.
void BulletController::AdjustColor(int look) {
    if (look == oldOffset) return;
    const int count = static_cast<int>(_bulletsColors.size());
    if (oldOffset >= 0 && oldOffset < count)
        if (engine::GameObject* old = _bulletsColors[static_cast<std::size_t>(oldOffset)].get()) old->SetActive(false);
    if (look >= 0 && look < count)
        if (engine::GameObject* shown = _bulletsColors[static_cast<std::size_t>(look)].get()) shown->SetActive(true);
    oldOffset = look;
}

void BulletController::Start() { bulletSpeed = 120; }

void BulletController::OnDisable() { fireOn = false; }

// Stops the trail as well, so that the jump to the next muzzle position draws no streak; Setup
// turns it on again once the bullet is placed.
void BulletController::EndBullet() {
    if (engine::TrailRenderer* trail = _trailRenderer.get()) trail->emitting = false;
    gameObject()->SetActive(false);
}

void BulletController::FixedUpdate() {
    const WeaponSkillsSO& s = Skills();
    if (s.canDamageDecreaseByTime) {
        const float seconds = engine::Time::realtimeSinceStartup() - timeBulletStartedMoving;
        Damage = LevelNumbers::ToInt(baseDamage * s.damageMultiplierByDistance.Evaluate(seconds));
    }
    if (!fireOn) return;
    const float step = engine::Time::fixedDeltaTime();
    lifeTime += step;
    engine::Transform* t = transform();
    t->SetPosition(t->position() + bulletSpeed * step * (t->forward() + randomXY));
    if (lifeTime > lifeMaxTime) EndBullet();
}

// The first matching type decides, so the order of the checks matters. Not each match ends the
// bullet: it flies on through a passed TasController, a banner, a door that takes no upgrade and
// mini-game targets whose stage hasn't started.
void BulletController::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* hit = other->gameObject();
    const WeaponSkillsSO& s = Skills();
    const engine::Vector3 at = transform()->position();

    if (auto* tas = hit->GetComponent<TasController>()) {
        Play("RockHit_SFX");
        platform::Haptics::Light();
        if (tas->Passed) return;
        // Asked before any damage is dealt, so the effect is chosen from the state before this
        // hit.
        PooledEffect(tas->TekMermiKontrol(Damage) ? "KutuHitBuyuk_VFX" : "KutuHitVfx", at - 2.0f * kForward);
        EndBullet();
        _tasController = tas;
        // A plain bullet deals its damage here. For an explosive one Explode does it, since its
        // sphere takes in the struck object too; calling OnHit here as well would count the damage
        // twice.
        if (!s.canBulletExplode) {
            tas->OnHit(Damage);
            return;
        }
        Explode();
        return;
    }
    if (auto* target = hit->GetComponent<TargetController>()) {
        platform::Haptics::Light();
        target->OnHit();
        EndBullet();
        NewEffect(&GameManager::bulletHitTarget, at);
        NewEffect(&GameManager::bulletVFXTarget, at);
        Play("TargetImpact_SFX");
        return;
    }
    if (auto* kasa = hit->GetComponent<KasaController>()) {
        platform::Haptics::Light();
        Play("RockHit_SFX");
        PooledEffect(KasaEffectName(kasa->currentKasa), at - 2.0f * kForward);
        EndBullet();
        _kasaControllerGO = kasa;
        if (!s.canBulletExplode) {
            kasa->OnHit(Damage);
            return;
        }
        Explode();
        return;
    }
    if (auto* shotable = hit->GetComponent<IShotable>()) {
        platform::Haptics::Light();
        EndBullet();
        shotable->OnHit(Damage);
        shotable->GetCoinOnHit(LevelNumbers::ToInt(s.goldMultiplier));
        // Returns at once for a bullet that can't explode, so no check is needed here.
        Explode();
        return;
    }
    if (auto* banner = hit->GetComponent<FlagShotTrigger>()) {
        banner->Action(at);
        return;
    }
    auto decal = [&] {
        // Set 1.1 units back along world z, and parented with its world position kept, so the mark
        // moves with the target.
        if (engine::GameObject* d = PooledEffect("TargetDecal", at - 1.1f * kForward)) d->transform()->SetParent(hit->transform(), true);
    };
    if (hit->CompareTag("MiniGameTarget")) {
        MiniGameTargetController* stage = MiniGameTargetController::Instance.get();
        if (!stage || !stage->started) return;
        platform::Haptics::Medium();
        Play("RockHit_SFX");
        EndBullet();
        engine::Debug::Log("Hedefe Vurdu");
        decal();
        stage->OnHit(false);
        return;
    }
    if (hit->GetComponent<MiniGameScore>()) {
        MiniGameTargetController* stage = MiniGameTargetController::Instance.get();
        if (!stage || !stage->started) return;
        platform::Haptics::Medium();
        Play("RockHit_SFX");
        EndBullet();
        engine::Debug::Log("Hedefe Vurdu2");
        MiniGameController* game = MiniGameController::Instance.get();
        if (!game || game->miniGameType != MiniGameType::Fruits) decal();
        if (NotificationManager* n = NotificationManager::Instance.get()) n->OpenNotification();
        stage->OnHit(true);
        return;
    }
    if (auto* door = hit->GetComponent<DoorController>()) {
        platform::Haptics::Light();
        Play("DoorHit_SFX");
        // Only a bonus door that isn't a multiplier stops the bullet; others give just the sound
        // and the haptic. A fever pickup below stops it without a raised value.
        if (!door->_bonusDoor || door->GetDoorType() == DoorType::Multiplier) return;
        if (engine::TrailRenderer* trail = _trailRenderer.get()) trail->emitting = false;
        if (!door->isFeverPickup) door->UpgradeValue();
        gameObject()->SetActive(false);
        return;
    }
    if (hit->GetComponent<MiniGameDoor>()) {
        platform::Haptics::Light();
        EndBullet();
        NewEffect(&GameManager::bulletVFXTarget, at);
        return;
    }
}

// Gathers the targets first and damages them afterwards, so hits that change the scene don't
// disturb the search. The stored references are checked again before use, as an earlier hit may
// have removed a later target.
void BulletController::Explode() {
    if (!canExplode) return;
    const engine::Vector3 at = transform()->position();
    _dummyTriggers.clear();
    _tasTriggers.clear();
    _kasaController.clear();
    for (engine::Collider* c : engine::Physics::OverlapSphere(at, explodeRadius)) {
        engine::GameObject* go = c ? c->gameObject() : nullptr;
        if (!go) continue;
        // An object with several of these components is filed under the first match only.
        if (auto* d = go->GetComponent<DummyController>()) _dummyTriggers.emplace_back(d);
        else if (auto* t = go->GetComponent<TasController>()) _tasTriggers.emplace_back(t);
        else if (auto* k = go->GetComponent<KasaController>()) _kasaController.emplace_back(k);
    }
    const bool noFly = Skills().useExtraEffect;
    for (auto& ref : _dummyTriggers) {
        DummyController* d = ref.get();
        if (!d || d->isDead) continue;
        if (noFly) d->VarilHitNoFly(Damage);
        else d->VarilHit(Damage);
    }
    GameManager* gm = GameManager::Instance.get();
    if (PoolObject* pool = gm ? gm->bulletExplodePool.get() : nullptr) {
        if (engine::GameObject* burst = pool->GetNonActive()) {
            burst->transform()->SetPosition(at);
            burst->SetActive(true);
            Restart(burst);
        }
    }
    for (auto& ref : _tasTriggers) {
        TasController* t = ref.get();
        if (!t) continue;
        t->OnHit(Damage);
        // The directly struck object got its effect in OnTriggerEnter, so it takes the damage but
        // no second effect.
        if (t == _tasController.get()) continue;
        const engine::Vector3 p = t->transform()->position();
        // Three quarters of the damage, about 15 for 20, is used only to choose the effect; OnHit
        // above already gave the full amount.
        if (t->TekMermiKontrol(LevelNumbers::ToInt(0.75f * static_cast<float>(Damage))))
            PooledEffect("KutuHitVfx", p + TasController::RandomPointOnCircleEdge(2));
        else
            PooledEffect("KutuHitBuyuk_VFX", p - 0.5f * kForward);
    }
    for (auto& ref : _kasaController) {
        KasaController* k = ref.get();
        if (!k) continue;
        k->OnHit(Damage);
        if (k == _kasaControllerGO.get()) continue;
        PooledEffect("KutuHitVfx", k->transform()->position() + KasaController::RandomPointOnCircleEdge(2));
    }
}
