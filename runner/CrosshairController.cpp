/*
 * Two independent screen effects. CrosshairController moves its rect over the projected aim point
 * on each Update and can blink on request. MiniGameCrosshairController takes a random offset from
 * RecoilFire and eases its local position towards it over the following frames.
 */
#include "runner/CrosshairController.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "frame/UIManager.h"
#include "runner/DoorParts.h"
#include "runner/MiniGameController.h"

engine::Ref<CrosshairController> CrosshairController::Instance;

void CrosshairController::Awake() {
    engine::ClaimNewest(Instance, this);
    if (!rectTransform) rectTransform = transform();
}

engine::Transform* CrosshairController::Target() const {
    // An assigned transform wins. The stage is looked up on each call, so a newly started stage's
    // aim point is followed without rewiring.
    if (engine::Transform* t = targetTransform.get()) return t;
    MiniGameController* stage = MiniGameController::Instance.get();
    return stage ? stage->HitPointTransform.get() : nullptr;
}

void CrosshairController::Update() {
    engine::Transform* target = Target();
    engine::Transform* own = rectTransform.get();
    if (!target || !own) return;
    auto* rt = own->gameObject()->GetComponent<engine::RectTransform>();
    if (!rt) return;
    rt->SetAnchoredPosition(UIManager::GetObjectCanvasPos(target->position()));
}

void CrosshairController::PositionChanged() {
    engine::Transform* t = transform();
    // A blink still running would write the same scale as the new one. The new blink lasts 0.4
    // seconds and ends at zero scale, leaving the crosshair hidden.
    engine::Tweens::Kill(t);
    t->SetLocalScale({0, 0, 0});
    engine::Tweens::NewSequence(t)
        .Append(engine::DOScale(t, 1.0f, 0.1f))
        .AppendInterval(0.1f)
        .Append(engine::DOScale(t, 0.0f, 0.2f));
}

void MiniGameCrosshairController::RecoilFire() {
    currentPosition = transform()->localPosition();
    // With recoilY 2 the vertical kick lies between 1.7 and 2.3, while the sideways kick can go
    // either way.
    targetPosition = currentPosition + engine::Vector3(engine::Random::Range(-recoilX, recoilX),
                                                       engine::Random::Range(recoilY - 0.3f, recoilY + 0.3f), 0);
    moving_ = true;
}

void MiniGameCrosshairController::Update() {
    if (!moving_) return;
    currentPosition = transform()->localPosition();
    // Each step covers only part of the remaining distance, so the move is ended once it is close
    // enough.
    if (glm::length(targetPosition - currentPosition) < 0.5f) {
        moving_ = false;
        return;
    }
    // At snappiness 8 a frame of 0.02 seconds gives a blend factor of 0.16.
    currentPosition = SlerpVector(currentPosition, targetPosition, snappiness * engine::Time::deltaTime());
    transform()->SetLocalPosition(currentPosition);
}
