/*
 * Fires the listed cannons together, each in its own coroutine: trigger the animation, wait half a
 * second, let the ball jump to the target, switch it off, then play the burst and damage the
 * dummies. References are read again after each wait, because a cannon or ball may be gone by
 * then.
 */
#include "runner/CannonController.h"

#include "engine/Debug.h"
#include "engine/Tween.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "runner/DummyController.h"
#include "runner/ObstacleEffects.h"

void CannonController::Action() {
    for (auto& c : _cannons) Shot(c.get());
}

void CannonController::Shot(Cannon* cannon) {
    if (!cannon) return;
    StartCoroutine(ShotRoutine(engine::Ref<Cannon>(cannon)));
}

engine::Routine CannonController::ShotRoutine(engine::Ref<Cannon> cannon) {
    co_await engine::NextFrame();
    if (Cannon* c = cannon.get())
        if (engine::Animator* a = c->Anim.get()) a->SetTrigger("Hit");
    co_await engine::WaitForSeconds(0.5f);
    Cannon* c = cannon.get();
    engine::GameObject* ball = c ? c->BulletGO.get() : nullptr;
    engine::Transform* target = c ? c->Target.get() : nullptr;
    if (!ball || !target) {
        engine::Debug::LogWarning("CannonController: a cannon without ball or target does not fire");
        co_return;
    }
    // The ball leaves from its authored place on every shot.
    if (!ballHome_.count(ball)) ballHome_[ball] = ball->transform()->position();
    // The last flight left the ball at its target, so without this reset the next shot would start
    // there.
    ball->transform()->SetPosition(ballHome_[ball]);
    ball->SetActive(true);
    engine::Tween jump = engine::DOJump(ball->transform(), target->position(), 3, 1, 0.5f).SetEase(engine::Ease::Linear);
    co_await jump;
    if (Cannon* still = cannon.get())
        if (engine::GameObject* landed = still->BulletGO.get()) landed->SetActive(false);
    if (started) co_return;
    obstacle::Restart(_bombParticle.get());
    // This runs once per landed ball, so two cannons call VarilHit twice on each dummy.
    for (auto& d : _dummys)
        if (DummyController* dummy = d.get()) dummy->VarilHit(kBallDamage);
}
