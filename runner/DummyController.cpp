/*
 * Carries a dummy from setup to death. OnEnable resets the look and draws the shield; Init sets
 * health, collects the colliders and bodies, and starts the Attack and Strafe coroutines. Damage
 * comes in through OnHit, VarilHit or VarilHitNoFly, where a shield is dealt with before health.
 * The three death paths meet in DeadCommon, whose isDead flag turns away later hits, halts Update
 * and lets the coroutines end at their own checks. Movement depends on two flags: Action sets run
 * and GoRun sets runable.
 */
#include "runner/DummyController.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Graphic.h"
#include "frame/EventManager.h"
#include "frame/ObjectPooler.h"
#include "frame/UIManager.h"
#include "runner/FinalManager.h"
#include "runner/FlagController.h"
#include "runner/ObstacleEffects.h"

namespace {
void SetFill(engine::Image* bar, float v) {
    if (bar) bar->SetFillAmount(v);
}
void ShowGraphic(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void DummyController::SetHealth(int health) {
    maxHealth = health;
    _currentHealth = health;
    obstacle::SetText(healthText.get(), std::to_string(health));
}

// May be called again on the same dummy: isDead is cleared, health refilled and the component
// lists rebuilt. isDead must be false before the coroutines start, because both of them end when
// they see it set.
void DummyController::Init(bool isEnabled, int health) {
    if (!isEnabled) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    isDead = false;
    SetHealth(health);
    // Above stored level 80 an ordinary dummy's health is scaled by the stage multiplier and
    // truncated: 25 at 1.5 gives 37. Final dummies keep the health passed in.
    if (engine::Prefs::GetInt("Level", 0) > 80 && !isFinalDummy)
        maxHealth = static_cast<int>(static_cast<float>(maxHealth) * FinalManager::MultiplierFlag());
    // Owned by the dummy: the subscription ends with it, so a raise after a reload calls nothing.
    if (isFinalDummy) weaponEquipped_ = EventManager::NewWeaponEquipped.Subscribe([] {});
    // SetHealth stored and displayed the unscaled number, so current health and label are written
    // again from the scaled maximum.
    _currentHealth = maxHealth;
    obstacle::SetText(healthText.get(), std::to_string(_currentHealth));
    if (isChestDummy) SetFill(healthBar.get(), 1);
    if (engine::GameObject* trigger = _runTrigger.get()) {
        if (!IsRunable) trigger->SetActive(false);
        else if (auto* c = trigger->GetComponent<engine::Collider>()) c->SetEnabled(true);
    }
    // Cleared first, so a repeated Init does not list the same parts twice.
    colliders.clear();
    rigidbodies.clear();
    for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>(true)) {
        // The run trigger stays out of the list; otherwise the ragdoll loops would switch it, or
        // it could be taken as the body collider.
        if (_runTrigger && c->gameObject() == _runTrigger.get()) continue;
        colliders.emplace_back(c);
    }
    for (engine::Rigidbody* b : gameObject()->GetComponentsInChildren<engine::Rigidbody>(true)) rigidbodies.emplace_back(b);
    // An assigned bodyCollider is kept. Otherwise the first collected collider serves, the same
    // index 0 that the loop below and RagdollOn leave out of the limbs.
    if (!bodyCollider && !colliders.empty()) bodyCollider = colliders.front();
    // Ragdoll off: the limbs follow the animation.
    for (std::size_t i = 1; i < colliders.size(); ++i)
        if (engine::Collider* c = colliders[i].get()) c->SetEnabled(false);
    // Kinematic bodies ignore forces, so physics does not pull against the animation until
    // RagdollOn frees them.
    for (auto& b : rigidbodies)
        if (engine::Rigidbody* body = b.get()) body->isKinematic = true;
    // With canFire false the loop is never entered and the coroutine ends at once.
    StartCoroutine(Attack());
    engine::Animator* anim = _anim.get();
    if (canStrafe) {
        // Strafing is animated, so the animated model has to replace the static one before the
        // first step, not at the first hit.
        ReplaceStaticModel();
        StartCoroutine(Strafe());
    }
    // Layer 1 is weighted at 0.7 for strafing dummies and 0 for the rest; the count check covers
    // animators with a single layer.
    if (anim && anim->layerCount() > 1) anim->SetLayerWeight(1, canStrafe ? 0.7f : 0.0f);
}

// Clearing animatedOn_ lets ReplaceStaticModel swap the models again after the dummy is
// re-enabled.
void DummyController::OnEnable() {
    animatedOn_ = false;
    if (isFinalDummy) SkinByWeapon(false);
    ShieldSetup();
}

// A final dummy subscribes again at its next enabled Init.
void DummyController::OnDisable() { weaponEquipped_.Reset(); }

// Hides both model lists and then shows one entry of the chosen list, so static and animated skins
// never show together. An index outside that list leaves them all hidden.
void DummyController::SkinByWeapon(bool animated) {
    if (!isFinalDummy) return;
    for (auto& m : staticModelsByWeaponLevel) obstacle::Show(m.get(), false);
    for (auto& m : skinnedMeshRenderersByWeaponLevel) obstacle::Show(m.get(), false);
    int index = engine::Prefs::GetInt("MaxWeapon", 0);
    // Past weapon 16 the skin comes from the stage's randomEnemy. Without a stage the stored index
    // is clamped instead, so 20 becomes 17.
    if (index > 16) {
        FinalManager* stage = FinalManager::Instance.get();
        index = std::clamp(stage ? stage->randomEnemy : index, 0, 17);
    }
    const auto& list = animated ? skinnedMeshRenderersByWeaponLevel : staticModelsByWeaponLevel;
    if (index >= 0 && index < static_cast<int>(list.size())) obstacle::Show(list[index].get(), true);
}

// Runs once per enable, with animatedOn_ as the latch, so the hit methods can call it on each hit.
// Final dummies choose their animated skin by weapon; others swap staticModel for
// skinnedMeshToClose, which a chest dummy hides again when it dies.
void DummyController::ReplaceStaticModel() {
    if (animatedOn_) return;
    animatedOn_ = true;
    if (isFinalDummy) {
        SkinByWeapon(true);
        return;
    }
    obstacle::Show(skinnedMeshToClose.get(), true);
    obstacle::Show(staticModel.get(), false);
}

// Decides anew at each enable whether the dummy wears a shield. Special dummies and levels below
// 15 get none; the rest get one when the draw is 0 to 4. The draw stands last in the condition, so
// a dummy already ruled out uses no random number.
void DummyController::ShieldSetup() {
    isShielded = false;
    shieldHitAmount = 0;
    const int level = engine::Prefs::GetInt("Level", 0);
    if (isFinalDummy || isChestDummy || isAtm || isPiggy || level < 15 || engine::Random::Range(0, 10) > 4) {
        obstacle::Show(shieldCanvas.get(), false);
        obstacle::Show(shieldCase.get(), false);
        obstacle::Show(shieldVisor.get(), false);
        return;
    }
    isShielded = true;
    // The curve value is truncated but kept at 1 or more, since ShieldHit divides by it: 3.7 gives
    // 3 and 0.4 gives 1.
    hitCountToBreakShield = std::max(1, static_cast<int>(shieldHealth.Evaluate(static_cast<float>(level))));
    // The health label stays hidden while the shield holds; ShieldHit shows it again when the
    // shield breaks.
    ShowGraphic(healthText.get(), false);
    obstacle::Show(shieldCanvas.get(), true);
    obstacle::Show(shieldCase.get(), true);
    obstacle::Show(shieldVisor.get(), true);
    obstacle::SetText(shieldHealthText.get(), std::to_string(hitCountToBreakShield));
}

// Counts hits, not damage. With 5 hits to break, the second leaves the bar at 0.6 and drops the
// visor (5 / 2 is 2 in whole numbers), and the fifth drops the case and ends the shield. breakAll
// jumps straight to the full count, which does both at once.
void DummyController::ShieldHit(bool breakAll) {
    ReplaceStaticModel();
    shieldHitAmount = breakAll ? hitCountToBreakShield : shieldHitAmount + 1;
    const int left = hitCountToBreakShield - shieldHitAmount;
    obstacle::SetText(shieldHealthText.get(), std::to_string(std::max(left, 0)));
    SetFill(shieldHealthImage.get(), 1.0f - static_cast<float>(shieldHitAmount) / static_cast<float>(hitCountToBreakShield));
    if (engine::Animator* a = _anim.get()) a->SetTrigger("Hit");
    // Pieces are detached with their world pose kept, so they no longer follow the dummy when it
    // moves, shrinks or is switched off.
    auto drop = [](std::vector<engine::Ref<engine::GameObject>>& pieces) {
        for (auto& p : pieces)
            if (engine::GameObject* go = p.get()) {
                go->SetActive(true);
                go->transform()->SetParent(nullptr, true);
            }
    };
    if (shieldHitAmount >= hitCountToBreakShield) {
        obstacle::Show(shieldCanvas.get(), false);
        // The activeSelf check drops the case pieces once.
        if (engine::GameObject* c = shieldCase.get(); c && c->activeSelf()) {
            c->SetActive(false);
            drop(shieldCasePieces);
        }
        ShowGraphic(healthText.get(), true);
        isShielded = false;
    }
    // Stays true for each hit after the halfway one, so the visor's active state is what keeps its
    // pieces from dropping again.
    if (shieldHitAmount >= hitCountToBreakShield / 2)
        if (engine::GameObject* v = shieldVisor.get(); v && v->activeSelf()) {
            v->SetActive(false);
            drop(shieldVisorPieces);
        }
}

// Fades the main colour of each renderer to that of _targetMaterial over 0.3 seconds, while the
// two shading colours change at once. Does nothing when no target material is set.
void DummyController::DeadTint() {
    if (!_targetMaterial) return;
    const engine::Color end = _targetMaterial->color();
    for (auto& ref : _renderers) {
        engine::Renderer* r = ref.get();
        engine::Material* m = r ? r->material() : nullptr;
        if (!m) continue;
        // The material is looked up again at each tween step instead of being captured, so the
        // tween follows whichever material the renderer has by then.
        engine::Tweens::To<engine::Color>(
            r, [r] { return r->material() ? r->material()->color() : engine::Color::White(); },
            [r](engine::Color c) {
                if (engine::Material* mm = r->material()) mm->SetColor(c);
            },
            end, 0.3f);
        m->SetColor("_HColor", _targetMaterial->GetColor("_HColor"));
        m->SetColor("_SColor", _targetMaterial->GetColor("_SColor"));
    }
}

// Each coin is detached before its jump, or it would shrink along with the dying dummy.
void DummyController::ThrowCoins(bool scatter) {
    const engine::Vector3 at = transform()->position();
    for (auto& ref : money) {
        engine::GameObject* coin = ref.get();
        if (!coin) continue;
        coin->SetActive(true);
        coin->transform()->SetParent(nullptr, true);
        engine::Vector3 to{at.x, -9, at.z};
        if (scatter) {
            // Keeps scattered coins between -6 and 6 across: a dummy at x 5 with a draw of 2.5
            // gives 7.5, cut to 6. Without scatter the coins land directly below the dummy, at y
            // -9.
            to.x = std::clamp(at.x + engine::Random::Range(-2.5f, 2.5f), -6.0f, 6.0f);
            to.z = at.z + engine::Random::Range(-2.5f, 2.5f);
        }
        engine::DOJump(coin->transform(), to, moneyThrowHeight, moneyjumpCount, moneyJumpDuration);
    }
}

// A resource that cannot be loaded costs a warning and the effect, and the death sequence carries
// on.
void DummyController::SpawnAbove(const char* resource) {
    const engine::Template* tpl = engine::Resources::Load(resource);
    if (!tpl || !*tpl) {
        engine::Debug::LogWarning(std::string("DummyController: no resource ") + resource);
        return;
    }
    engine::GameObject* fx = engine::Instantiate(*tpl, transform()->position() + engine::Vector3(0, 5, 0), engine::Quaternion(1, 0, 0, 0));
    // One-shot effects; the copies go once played.
    engine::Destroy(fx, 3);
}

// Hides the looks but leaves the dummy's own object active, so tweens and coroutines on it can go
// on.
void DummyController::HideModels() {
    for (auto& r : _renderers)
        if (engine::Renderer* rr = r.get()) rr->SetEnabled(false);
    for (auto& m : staticModelsByWeaponLevel) obstacle::Show(m.get(), false);
    for (auto& m : skinnedMeshRenderersByWeaponLevel) obstacle::Show(m.get(), false);
    obstacle::Show(staticModel.get(), false);
}

// Kills tweens on the dummy's transform, such as a strafe move in progress. The coroutines are not
// stopped here; they end at their isDead checks.
void DummyController::StopAll() { engine::Tweens::Kill(transform()); }

// Must run before a death path starts its own jump or shrink on the transform, because StopAll
// would kill those tweens too.
void DummyController::DeadCommon() {
    isDead = true;
    StopAll();
    if (engine::Animator* a = _anim.get()) {
        if (a->layerCount() > 1) a->SetLayerWeight(1, 0);
        a->SetBool("Dead", true);
    }
}

// Takes a bullet hit in stages: shield, then health, then a reaction or the death steps. A dummy
// with run set stops before the death steps even at zero health, whereas one started by GoRun has
// only runable set and dies normally.
void DummyController::OnHit(int damage) {
    if (isDead) return;
    // The shield absorbs the hit whole: a damage of 50 counts as one shield hit, and nothing
    // carries over to health.
    if (isShielded) {
        ShieldHit(false);
        return;
    }
    if (isFinalDummy || staticModel) ReplaceStaticModel();
    _currentHealth -= damage;
    if (onHitParticleSystem) engine::Destroy(engine::Instantiate(onHitParticleSystem, transform()->position(), transform()->rotation()), 3);
    // Final dummies play a second effect where deathParticleSystem stands, or at their own
    // position when it is missing.
    if (isFinalDummy && onHitdeathParticleSystem) {
        engine::GameObject* place = deathParticleSystem.get();
        engine::Vector3 at = place ? place->transform()->position() : transform()->position();
        engine::Destroy(engine::Instantiate(onHitdeathParticleSystem, at, transform()->rotation()), 3);
    }
    obstacle::SetText(healthText.get(), std::to_string(_currentHealth));
    // The casts keep the fraction, so 15 of 60 fills 0.25 of the bar; the maxHealth test avoids a
    // division by zero.
    if (isChestDummy && maxHealth > 0) SetFill(healthBar.get(), static_cast<float>(_currentHealth) / static_cast<float>(maxHealth));
    if (_currentHealth > 0) {
        if (engine::Animator* a = _anim.get()) {
            if (isFinalDummy) {
                a->SetFloat("HitBlendFloat", static_cast<float>(engine::Random::Range(-1, 2)));
                a->SetTrigger("HitBlend");
            } else {
                a->SetTrigger("Hit");
            }
        }
        return;
    }
    ShowGraphic(healthText.get(), false);
    if (isChestDummy) ShowGraphic(healthBar.get(), false);
    // A dummy running at the player keeps coming; only spikes, shut-downs and explosions stop it.
    if (run) return;
    // Switched off so the body takes no more contacts while its death plays out.
    if (engine::Collider* c = bodyCollider.get()) c->SetEnabled(false);
    if (isChestDummy) {
        obstacle::Show(skinnedMeshToClose.get(), false);
        const engine::Vector3 at = transform()->position();
        for (auto& ref : deadDroppedPieces) {
            engine::GameObject* piece = ref.get();
            if (!piece) continue;
            piece->SetActive(true);
            auto* body = piece->GetComponent<engine::Rigidbody>();
            // A piece that already has a rigidbody keeps it. Either way it must be non-kinematic,
            // or the explosion force would not move it.
            if (!body) body = piece->AddComponent<engine::Rigidbody>();
            body->isKinematic = false;
            body->AddExplosionForce(20, at, 10, 1.8f, engine::ForceMode::Impulse);
            engine::DOScale(piece->transform(), 0.5f, 4);
        }
    } else {
        DeadTint();
    }
    // Ends the old tweens before the shrink below is started.
    DeadCommon();
    if (!isAtm) SpawnAbove("DummyBlood_VFX");
    if (engine::GameObject* death = deathParticleSystem.get()) {
        // Detached so the effect keeps its size while the dummy scales to zero.
        death->transform()->SetParent(nullptr, true);
        obstacle::RestartAll(death);
    }
    HideModels();
    if (!isPiggy) engine::DOScale(transform(), engine::Vector3(0, 0, 0), 0.2f);
    ThrowCoins(!isFinalDummy);
    if (engine::Transform* rifle = rifleModel.get()) engine::DOLocalRotate(rifle, {-21, -84, -59}, 0.1f);
    // run needs no reset here, since a dummy with run set has already returned above.
    runable = false;
}

// Follows OnHit, but a running dummy is not spared: at zero health it dies and both movement flags
// are cleared. A survivor plays no hit animation, and coins scatter for final dummies as well.
void DummyController::VarilHit(int damage) {
    if (isDead) return;
    if (isShielded) {
        ShieldHit(false);
        return;
    }
    if (isFinalDummy || staticModel) ReplaceStaticModel();
    _currentHealth -= damage;
    if (onHitParticleSystem) engine::Destroy(engine::Instantiate(onHitParticleSystem, transform()->position(), transform()->rotation()), 3);
    obstacle::SetText(healthText.get(), std::to_string(_currentHealth));
    if (isChestDummy && maxHealth > 0) SetFill(healthBar.get(), static_cast<float>(_currentHealth) / static_cast<float>(maxHealth));
    if (_currentHealth > 0) return;
    if (engine::Collider* c = bodyCollider.get()) c->SetEnabled(false);
    if (!isChestDummy) DeadTint();
    ShowGraphic(healthText.get(), false);
    if (isChestDummy) {
        ShowGraphic(healthBar.get(), false);
        obstacle::Show(skinnedMeshToClose.get(), false);
        for (auto& p : deadDroppedPieces) obstacle::Show(p.get(), true);
    }
    if (engine::GameObject* death = deathParticleSystem.get()) obstacle::RestartAll(death);
    ThrowCoins(true);
    DeadCommon();
    run = false;
    runable = false;
    if (!isAtm) {
        SpawnAbove("DummyBlood_VFX");
        SpawnAbove("DummyMoney_VFX");
        engine::Transform* t = transform();
        // Throws the body outwards, away from x 0: from x 3 it lands between 5 and 8, from x -3
        // between -8 and -5. The jump starts after DeadCommon, which would otherwise kill it.
        const float side = t->position().x >= 0 ? 1.0f : -1.0f;
        const float dx = engine::Random::Range(2.0f, 5.0f) * side;
        const float power = engine::Random::Range(3.0f, 4.0f);
        engine::DOJump(t, t->position() + engine::Vector3(dx, 0, 0), power, 1, 1.5f);
    }
    if (!isPiggy) engine::DOScale(transform(), engine::Vector3(0, 0, 0), 0.2f);
}

// Kills whatever health is left, so the damage argument is not read. Unlike the other two hits it
// starts no shrink or body jump and throws no coins.
void DummyController::VarilHitNoFly(int) {
    if (isDead) return;
    // Breaks the shield and carries on to the death. ShieldHit turns the health label back on, so
    // the label has to be hidden after this call.
    if (isShielded) ShieldHit(true);
    _currentHealth = 0;
    if (engine::Collider* c = bodyCollider.get()) c->SetEnabled(false);
    DeadTint();
    ShowGraphic(healthText.get(), false);
    if (isChestDummy) ShowGraphic(healthBar.get(), false);
    for (auto& p : deadDroppedPieces) obstacle::Show(p.get(), true);
    // The rifle becomes a loose physics object: a body and a collider are added where missing, it
    // gets a random spin, and it is detached from the dummy.
    if (engine::Transform* rifle = rifleModel.get()) {
        auto* body = rifle->gameObject()->GetComponent<engine::Rigidbody>();
        if (!body) body = rifle->gameObject()->AddComponent<engine::Rigidbody>();
        body->isKinematic = false;
        const float tx = static_cast<float>(engine::Random::Range(-100, 100));
        const float ty = static_cast<float>(engine::Random::Range(-100, 100));
        const float tz = static_cast<float>(engine::Random::Range(-100, 100));
        body->AddTorque({tx, ty, tz});
        if (!rifle->gameObject()->GetComponent<engine::Collider>()) rifle->gameObject()->AddComponent<engine::BoxCollider>();
        rifle->SetParent(nullptr, true);
    }
    DeadCommon();
    run = false;
    runable = false;
    // A cash machine skips the effects and stays visible, showing its death tint.
    if (!isAtm) {
        SpawnAbove("DummyBlood_VFX");
        SpawnAbove("DummyMoney_VFX");
        if (engine::GameObject* death = deathParticleSystem.get()) obstacle::RestartAll(death);
        HideModels();
    }
}

void DummyController::GetCoinOnHit(int coin) {
    if (UIManager* ui = UIManager::Instance.get()) ui->AddCoin(coin);
}

// Repeated calls change nothing while run is set.
void DummyController::Action() {
    if (run) return;
    run = true;
    if (engine::Animator* a = _anim.get()) a->SetBool("RunForward", true);
}

// Starts ChestEscape for any living dummy, though the speed and limit it sets are read only by the
// chest branch of Update.
void DummyController::GoRun() {
    if (isDead) return;
    runable = true;
    engine::Transform* t = transform();
    const engine::Vector3 ahead = t->position() + t->forward() * 500.0f;
    engine::Quaternion look = engine::LookRotation(ahead - t->position());
    engine::DORotateQuaternion(t, look, 0.2f);
    StartCoroutine(ChestEscape());
    if (engine::Animator* a = _anim.get()) a->SetBool("RunForward", true);
}

// Runs the chest in two phases: normal speed with a wide limit of 5, then, after the delay, a
// higher multiplier with a limit of 0.2. A death during the wait leaves the first values in place.
engine::Routine DummyController::ChestEscape() {
    strafeLimit = 5;
    _speedMultiplier = 1;
    co_await engine::WaitForSeconds(chestDummyDurationToEscape);
    if (isDead) co_return;
    _speedMultiplier = chestEscapeRunSpeedMultiplier;
    strafeLimit = 0.2f;
}

void DummyController::Update() {
    // A dead dummy is scaled away and jumping; it no longer walks.
    if (!(run || runable) || isDead) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    if (isChestDummy) {
        // Holds one side until x passes it, then switches: at 4.5 the target stays until x exceeds
        // 4.5, becomes -4.5, and returns to 4.5 once x is -4.5 or less.
        nextTarget = t->position().x > nextTarget ? -4.5f : 4.5f;
        engine::Vector3 side = t->right() * nextTarget;
        if (glm::length(side) > strafeLimit && glm::length(side) > 0) side = glm::normalize(side) * strafeLimit;
        engine::Vector3 step = t->forward() * dt * chestRunSpeed * _speedMultiplier + side * dt * chestStrafeSpeed;
        // The limit caps the length of the whole frame step, not just the sideways part. In the
        // second phase, at 60 frames a second with speed 8 and multiplier 2, the forward part
        // alone is about 0.27, so the step is cut to 0.2.
        if (glm::length(step) > strafeLimit && glm::length(step) > 0) step = glm::normalize(step) * strafeLimit;
        t->SetPosition(t->position() + step);
    } else {
        // Moves along world -z whatever way the dummy faces: 0.2 units a frame at 60 frames a
        // second.
        t->SetPosition(t->position() + engine::Vector3(0, 0, -kRunSpeed * dt));
    }
}

// Waits before the first shot as well as between shots. The delay is read once, so changing
// fireDelayInSec does not affect a loop already running. A missing pool or bullet ends the firing
// until the next Init.
engine::Routine DummyController::Attack() {
    const float delay = fireDelayInSec;
    while (canFire) {
        co_await engine::WaitForSeconds(delay);
        // Death may have come during the wait, so it is checked before a bullet is taken.
        if (isDead) co_return;
        ObjectPooler* pooler = ObjectPooler::Instance.get();
        PoolObject* pool = pooler ? pooler->dummyBulletPool.get() : nullptr;
        engine::GameObject* bullet = pool ? pool->GetNonActive() : nullptr;
        if (!bullet) {
            engine::Debug::LogWarning("DummyController: no dummy-bullet pool; the dummy holds its fire");
            co_return;
        }
        engine::Transform* rifle = rifleModel.get();
        // The bullet is placed before it is switched on, so whatever runs on enabling sees the
        // firing position.
        bullet->transform()->SetPosition(rifle ? rifle->position() : transform()->position());
        bullet->SetActive(true);
        if (!canStrafe)
            if (engine::Animator* a = _anim.get()) a->SetTrigger("Fire");
    }
}

// Alternates between a pause and a walk to the opposite side. A dummy at x 0 or less heads for
// +xLimit, and one right of centre for -xLimit.
engine::Routine DummyController::Strafe() {
    co_await engine::WaitForSeconds(fireDelayInSec);
    while (!isDead) {
        engine::Animator* a = _anim.get();
        if (a) {
            a->SetBool("RunForward", false);
            a->SetBool("Strafe", false);
        }
        _targetMovePosX = transform()->position().x > 0 ? -xLimit : xLimit;
        co_await engine::WaitForSeconds(waitDurationAtSides);
        if (isDead) co_return;
        // Fetched again because the animator may have gone during the wait.
        if ((a = _anim.get())) {
            a->SetBool("Strafe", true);
            a->SetFloat("StrafeX", _targetMovePosX > 0 ? -1.0f : 1.0f);
        }
        engine::Tween move = engine::DOMoveX(transform(), _targetMovePosX, walkDurationInSecond).SetEase(engine::Ease::Linear);
        // Waiting for the tween keeps the next target from being chosen in mid-walk.
        co_await move;
    }
}

// Relies on the lists Init built. The animator is switched off so it stops posing the limbs that
// physics now moves, and the first collider goes off while the limb colliders come on.
void DummyController::RagdollOn() {
    for (std::size_t i = 1; i < colliders.size(); ++i)
        if (engine::Collider* c = colliders[i].get()) c->SetEnabled(true);
    for (std::size_t i = 1; i < rigidbodies.size(); ++i)
        if (engine::Rigidbody* b = rigidbodies[i].get()) b->isKinematic = false;
    if (engine::Animator* a = _anim.get()) a->SetEnabled(false);
    if (!colliders.empty())
        if (engine::Collider* c = colliders.front().get()) c->SetEnabled(false);
}

// The tint starts after 0.3 seconds and the object goes off 2.3 seconds after the contact, which
// leaves the ragdoll time to fall.
engine::Routine DummyController::ShutDown() {
    co_await engine::WaitForSeconds(0.3f);
    DeadTint();
    co_await engine::WaitForSeconds(2.0f);
    gameObject()->SetActive(false);
}

void DummyController::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    if (other->CompareTag("ShutDown")) {
        run = false;
        runable = false;
        RagdollOn();
        StartCoroutine(ShutDown());
    } else if (other->CompareTag("Dikens")) {
        // run has to be cleared before OnHit, which would otherwise return before the death steps.
        run = false;
        runable = false;
        OnHit(1222222);
        if (auto* spikes = other->GetComponentInParent<CokluDikenController>(true)) spikes->Hit();
    }
}

void DummyDistanceTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    if (DummyController* d = _dummyController.get()) d->GoRun();
    // Switches off after the player's first contact even if the dummy is already gone; contacts
    // with other tags leave it waiting.
    SetEnabled(false);
}
