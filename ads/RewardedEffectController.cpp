/*
 * Runs a self-renewing loop: OnEnable schedules StartAction within a second, StartAction tweens
 * the bar, and the tween's completion reaches SweepDone, which calls StartAction again. Clearing
 * active stops the loop at the next StartAction. The delayed callbacks hold a Ref and test it,
 * since the controller may be gone by then.
 */
#include "ads/RewardedEffectController.h"

#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"

void RewardedEffectController::OnEnable() {
    // The bar shows only over its button: the parent clips it.
    if (engine::Transform* parent = transform()->parent()) {
        engine::GameObject* p = parent->gameObject();
        // Either kind of mask is enough, and the test keeps repeated enabling from adding another.
        if (!p->GetComponent<engine::Mask>() && !p->GetComponent<engine::RectMask2D>()) p->AddComponent<engine::Mask>();
    }
    active = true;
    engine::Ref<RewardedEffectController> self(this);
    Invoke("StartAction", [self] {
        if (RewardedEffectController* e = self.get()) e->StartAction();
    }, engine::Random::Range(0.0f, 1.0f));
}

void RewardedEffectController::OnDisable() { active = false; }

void RewardedEffectController::StartAction() {
    if (!active) return;
    engine::Vector3 p = transform()->position();
    p.x = StartX;
    transform()->SetPosition(p);
    engine::Ref<RewardedEffectController> self(this);
    engine::DOLocalMoveX(transform(), EndX, 1.0f)
        .SetDelay(engine::Random::Range(1.0f, 2.0f))
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (RewardedEffectController* e = self.get()) e->SweepDone();
        });
}

void RewardedEffectController::SweepDone() {
    ++count;
    // The count runs 1, 2, 3; at 3 it resets and pulses.
    if (count > 2) {
        count = 0;
        Pulse();
    }
    StartAction();
}

void RewardedEffectController::Pulse() {
    engine::Transform* target = ScaleObject ? ScaleObject.get() : transform()->parent();
    if (!target) return;
    // Both steps are relative, so a scale of 1.0 goes to 1.05 and back, whatever size the button
    // started with.
    const engine::Vector3 step(0.05f, 0.05f, 0.05f);
    engine::Tweens::NewSequence(engine::Ref<engine::Object>(target))
        .Append(engine::DOScale(target, step, 0.2f).SetRelative(true).SetDelay(0.1f).SetEase(engine::Ease::Linear))
        .Append(engine::DOScale(target, -step, 0.2f).SetRelative(true).SetEase(engine::Ease::Linear));
}
