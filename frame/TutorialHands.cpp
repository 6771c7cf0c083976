/*
 * Runs four small tutorial animations, two of them loops in which a finished tween starts the next
 * one. Each enable of a looping hand raises its chain number, and a step carries the number it was
 * started with, so a callback left from an earlier enable sees a mismatch and stops. Disabling
 * clears the running flag, which ends the loop at the next completion.
 */
#include "frame/TutorialHands.h"

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/Tween.h"

// MoveHand

void MoveHand::OnEnable() {
    running_ = true;
    MoveTo(true, ++chain_);
}

void MoveHand::MoveTo(bool right, std::uint64_t chain) {
    engine::Transform* to = (right ? _rightPos : _leftPos).get();
    if (!to) {
        engine::Debug::LogWarning("MoveHand: no marker on " + gameObject()->name() + "; the move is skipped");
        return;
    }
    engine::DOMove(transform(), to->position(), 1.0f).OnComplete([self = engine::Ref<MoveHand>(this), right, chain] {
        MoveHand* hand = self.get();
        if (!hand || hand->chain_ != chain || !hand->running_) return;
        hand->MoveTo(!right, chain);
    });
}

// ScaleHand

void ScaleHand::OnEnable() {
    running_ = true;
    Pulse(ui, ++chain_);
}

void ScaleHand::OnDisable() {
    if (ui)
        if (engine::Transform* t = target.get()) {
            engine::Tweens::Kill(t);
            t->SetLocalScale({1, 1, 1});
        }
    running_ = false;
}

void ScaleHand::Pulse(bool grow, std::uint64_t chain) {
    engine::Transform* t = target.get();
    if (!t) {
        engine::Debug::LogWarning("ScaleHand: no target on " + gameObject()->name() + "; the pulse is skipped");
        return;
    }
    // Steps are relative: from 1 the size goes to 1.2 and back, or to 0.8 and back when ui is
    // false.
    engine::DOScale(t, grow ? 0.2f : -0.2f, 0.5f)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::Ref<ScaleHand>(this), grow, chain] {
            ScaleHand* hand = self.get();
            // The chain test comes before the reset to scale 1, so a stale step leaves the newer
            // chain's size alone.
            if (!hand || hand->chain_ != chain) return;
            if (!hand->running_) {
                if (engine::Transform* target = hand->target.get()) target->SetLocalScale({1, 1, 1});
                return;
            }
            hand->Pulse(!grow, chain);
        });
}

// RotateWeaponTutorial

void RotateWeaponTutorial::Start() {
    // 600 degrees in 2 seconds is 300 a second; ShrinkAway switches the object off after about 1.3
    // seconds, near 390 degrees.
    engine::DORotate(transform(), {0, 600, 0}, 2.0f, engine::RotateMode::WorldAxisAdd).SetEase(engine::Ease::Linear);
    StartCoroutine(ShrinkAway());
}

engine::Routine RotateWeaponTutorial::ShrinkAway() {
    co_await engine::WaitForSeconds(1.0f);
    engine::DOLocalMoveY(transform(), -0.5f, 0.3f).SetRelative().SetEase(engine::Ease::Linear);
    engine::DOScale(transform(), 0.0f, 0.3f).SetEase(engine::Ease::Linear);
    co_await engine::WaitForSeconds(0.3f);
    gameObject()->SetActive(false);
}

// Rotetor

void Rotetor::Update() { transform()->Rotate({0, kDegreesPerSecond * engine::Time::deltaTime(), 0}); }
