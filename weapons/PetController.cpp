/*
 * Moves a pet in world space beside the player and turns elapsed run time into shots. Start looks
 * up the player, takes damage and animation speed from the pet data and records the height offset
 * that LateUpdate keeps. Update runs the shot timer and starts the Shot coroutine, which waits for
 * the animation before Fire creates the bullets. A placeholder pet leaves each of these callbacks
 * at once. PetRecoil works apart from this: it reads the animator's state and moves the model's
 * body to match.
 */
#include "weapons/PetController.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/DataAsset.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "runner/BulletController.h"
#include "runner/PlayerController.h"
#include "weapons/WeaponSkillsSO.h"

namespace {
constexpr const char* kPetSkills = "PetBulletSkills";
}

const ::WeaponSkillsSO* PetController::PetSkills() {
    // Registered on first use, so later calls get the same asset. The leading :: is needed because
    // the member WeaponSkillsSO hides the class of that name inside this scope.
    if (!engine::Assets::Has(kPetSkills))
        engine::Assets::Register<::WeaponSkillsSO>(kPetSkills, [] {
            auto s = std::make_unique<::WeaponSkillsSO>();
            s->bulletScale = 0.5f;
            return s;
        });
    return engine::Assets::Get<::WeaponSkillsSO>(kPetSkills);
}

// Two muzzles share the damage by integer division: 9 gives 4 per bullet, and 1 gives 0. A single
// bullet carries at least 1. Either way a bullet carries at most 99.
int PetController::BulletDamage(int damage, bool twoMuzzles) {
    return twoMuzzles ? std::clamp(damage / 2, 0, 99) : std::clamp(damage, 1, 99);
}

void PetController::Start() {
    if (isDefaultPet) return;
    playerController = PlayerController::Instance;
    if (!playerController) engine::Debug::LogWarning("PetController: no player; the pet neither follows nor fires");
    WeaponSkillsSO = PetSkills();
    // It moves in world space from now on, not with the holder's slide.
    transform()->SetParent(nullptr, true);
    pos = transform()->position();
    // Needs the player found above. A pet placed at y 1.5 beside a player at y 0.5 keeps an offset
    // of 1.
    if (PlayerController* player = playerController.get()) height_ = pos.y - player->transform()->position().y;
    if (PetData* data = petData.get()) {
        Damage = data->damage;
        if (engine::Animator* a = animator.get()) a->speed = data->animSpeed;
    } else {
        engine::Debug::LogWarning("PetController: '" + gameObject()->name() + "' has no pet data; damage stays " +
                                  std::to_string(Damage));
    }
}

void PetController::Update() {
    if (isDefaultPet) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::F8)) {
        stopFire = !stopFire;
        engine::Transform* t = transform();
        // Each child flips its own active state, so one that was hidden before the key press
        // becomes visible.
        for (int i = 0; i < t->childCount(); ++i)
            if (engine::Transform* child = t->GetChild(i)) child->gameObject()->SetActive(!child->gameObject()->activeSelf());
    }
    // Outside the run the timer keeps its value and carries on from there later.
    PlayerController* player = playerController.get();
    if (!player || !player->run || !player->gameOn) return;
    CurrentTime += engine::Time::deltaTime();
    if (CurrentTime >= TimeRate) {
        // Time past the limit is dropped, not carried over. With TimeRate 1, the first bullet
        // leaves about 1.3 seconds into the run: the wait plus ShotDelay.
        CurrentTime = 0;
        StartCoroutine(Shot());
    }
}

void PetController::LateUpdate() {
    if (isDefaultPet) return;
    PlayerController* player = playerController.get();
    if (!player) return;
    const engine::Vector3 target = player->transform()->position();
    pos = transform()->position();
    // At 0.02 s a frame the step is 0.2, so a gap of 2 shrinks by 0.4. The clamp keeps a frame
    // longer than 0.1 s from overshooting the goal.
    const float step = std::clamp(FollowRate * engine::Time::deltaTime(), 0.0f, 1.0f);
    // Subtracting the default offset of -2 puts the goal 2 units on the +x side of the player.
    pos.x += (target.x - distancePlayer.x - pos.x) * step;
    // The runner stands by the weapon stand at home and on the track in the run: the pet keeps its
    // height beside the runner rather than a height of its own.
    pos.y = target.y + height_;
    pos.z = target.z;
    // With the player at x 5 the goal is 7, but the pet stops at 6.
    pos.x = std::min(pos.x, MaxX);
    transform()->SetPosition(pos);
}

engine::Routine PetController::Shot() {
    // Tested only before the wait, so a shot already under way still fires after stopFire is set.
    if (stopFire) co_return;
    if (engine::Animator* a = animator.get()) a->SetTrigger("Shot");
    co_await engine::WaitForSeconds(ShotDelay);
    if (engine::ParticleSystem* flash = _hitParticle.get()) {
        flash->Stop();
        flash->Play();
    }
    Fire();
}

void PetController::Fire() {
    engine::Transform* main = _bulletExitPos.get();
    if (!main) {
        engine::Debug::LogWarning("PetController: '" + gameObject()->name() + "' has no muzzle; the shot is skipped");
        return;
    }
    PlayerController* player = playerController.get();
    const float range = player ? player->fireRange : 0;
    // The fallback covers a shot made before Start has set the skills.
    const ::WeaponSkillsSO* skills = WeaponSkillsSO ? WeaponSkillsSO : PetSkills();
    if (engine::Transform* other = _bulletExitPosOther.get()) {
        const int damage = BulletDamage(Damage, true);
        BulletController::CreateBullet(damage, other->position(), {0, 0, 0}, range, bulletType, skills, 0, false);
        BulletController::CreateBullet(damage, main->position(), {0, 0, 0}, range, bulletType, skills, 0, false);
        return;
    }
    BulletController::CreateBullet(BulletDamage(Damage, false), main->position(), {0, 0, 0}, range, bulletType, skills,
                                   0, false);
}

void PetRecoil::Update() {
    engine::Animator* a = animator.get();
    engine::Transform* b = body.get();
    if (!a || !b) return;
    // The rest position is taken once, before the first kick. Each later frame offsets from it, so
    // the kicks don't add up.
    if (!hasRest_) {
        rest_ = b->localPosition();
        hasRest_ = true;
    }
    const engine::AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo(0);
    float back = 0;
    // Half a sine wave: 0 at the start, the full kick of 0.15 at half time, 0 at the end. The
    // clamp holds the body at rest once normalizedTime passes 1, and in other states back stays 0.
    if (state.IsName("Shot")) back = kick * std::sin(3.14159265f * std::clamp(state.normalizedTime, 0.0f, 1.0f));
    b->SetLocalPosition(rest_ - engine::Vector3(0, 0, back));
}
