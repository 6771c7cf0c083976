/*
 * Turns a bullet hit on a card into a draw: the card shakes and turns, the stage picks a group
 * through GetSign, and SetSpriteRenderer shows the result.
 */
#include "runner/MiniGameSignTrigger.h"

#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/GameManager.h"
#include "runner/MiniGameController.h"

// -1 matches no group, so a card that was never hit closes at the end of the game.
void MiniGameSignTrigger::Awake() { index = -1; }

void MiniGameSignTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject() || !other->gameObject()->CompareTag("Bullet")) return;
    MiniGameController* stage = MiniGameController::Instance.get();
    if (!stage || stage->isEnded) return;
    engine::Transform* t = transform();
    // Running tweens are stopped first so that quick hits do not pile up rotations.
    engine::Tweens::Kill(t);
    engine::Tweens::NewSequence(t)
        .Append(engine::DOShakeRotation(t, 0.1f, engine::Vector3(4, 4, 4), 8, 90))
        .Append(engine::DOLocalRotate(t, engine::Vector3(0, 90, 0), 0.2f));
    // Only the first bullet draws; later ones replay the shake and the hit effect until the stage
    // has ended.
    if (!_isHit) stage->GetSign(this);
    if (GameManager* gm = GameManager::Instance.get(); gm && gm->bulletVFXTarget)
        engine::Instantiate(gm->bulletVFXTarget, other->transform()->position(), engine::Quaternion(1, 0, 0, 0));
    _isHit = true;
}

void MiniGameSignTrigger::SetSpriteRenderer(const std::string& sprite, int newIndex) {
    // The index is stored even without a renderer, because the stage picks out the winning cards
    // by it.
    index = newIndex;
    engine::SpriteRenderer* r = spriteRenderer.get();
    if (!r) return;
    r->sprite = sprite;
    engine::Transform* rt = r->transform();
    const engine::Vector3 scale = rt->localScale();
    engine::Tweens::NewSequence(rt)
        .Append(engine::DOScale(rt, scale * 0.5f, 0.35f))
        .Append(engine::DOScale(rt, scale, 0.3f).SetEase(engine::Ease::OutBounce));
}

void MiniGameSignTrigger::Shake() {
    engine::Transform* t = transform();
    engine::Tweens::NewSequence(t)
        .Append(engine::DOScale(t, 0.5f, 0.2f))
        .Append(engine::DOScale(t, 1.2f, 0.5f).SetEase(engine::Ease::OutBounce));
}

void MiniGameSignTrigger::Close() { engine::DOScale(transform(), 0.0f, 0.3f); }
