/*
 * Takes a number popup from the pool, resets it and animates it until it hides itself. Create runs
 * Setup on each popup it gets, because a reused one still has the scale, alpha and timer of its
 * last run.
 */
#include "runner/HitPopup.h"

#include <string>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/WorldText.h"
#include "frame/ObjectPooler.h"

HitPopup* HitPopup::Create(engine::Vector3 position, int damageAmount) {
    ObjectPooler* pooler = ObjectPooler::Instance.get();
    engine::GameObject* go = pooler ? pooler->SpawnFromPool(PoolName, position, engine::Quaternion(1, 0, 0, 0)) : nullptr;
    HitPopup* popup = go ? go->GetComponent<HitPopup>() : nullptr;
    if (popup) popup->Setup(damageAmount);
    return popup;
}

void HitPopup::Setup(int damageAmount) {
    textColor = _normalColor;
    textColor.a = 1;
    if (engine::WorldText* t = textMesh.get()) {
        t->SetText("+" + std::to_string(damageAmount));
        t->color = textColor;
    }
    disappearTimer = 1;
    moveVector = {engine::Random::value() < 0.5f ? -4.0f : 4.0f, 15.0f, -11.0f};
    transform()->SetLocalScale({1, 1, 1});
}

void HitPopup::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    t->SetPosition(t->position() + moveVector * dt);
    // The speed decays instead of staying constant: a 0.02 second frame takes 16 percent off it.
    moveVector -= moveVector * 8.0f * dt;
    const engine::Vector3 grow = engine::Vector3(1.0f) * dt;
    t->SetLocalScale(disappearTimer > 0.5f ? t->localScale() + grow : t->localScale() - grow);
    disappearTimer -= dt;
    // The timer runs out after 1 second and alpha then falls by 3 a second, so the popup is gone
    // after about 1.33 seconds.
    if (disappearTimer >= 0) return;
    textColor.a -= 3.0f * dt;
    if (engine::WorldText* text = textMesh.get()) text->color = textColor;
    if (textColor.a < 0) gameObject()->SetActive(false);
}
