/*
 * Wears down a shootable target that kicks back when hit, and swings a trapdoor platform as one
 * possible action of its fall. OnHit adds a kick to targetRotation; Update lets that decay to rest
 * while currentRotation chases it and is written to the transform. When health runs out the listed
 * actions run, the collider goes off and a tween lays the target down. The platform opens and
 * shuts its two leaves while Light alternates their colour until stoped is set.
 */
#include "runner/HitTarget.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "runner/DoorParts.h"
#include "runner/ObstacleEffects.h"

void HitTarget::Start() {
    obstacle::SetText(_healthText.get(), std::to_string(Health));
    // Both start at the override, so the target does not swing into its rest pose.
    if (_overrideBase) currentRotation = targetRotation = _overrideOffset;
}

void HitTarget::RecoilFire() {
    targetRotation += engine::Vector3(recoilX, engine::Random::Range(-recoilY, recoilY), engine::Random::Range(-recoilZ, recoilZ));
}

void HitTarget::OnHit(int damage) {
    if (Deaded) return;
    RecoilFire();
    Health -= damage;
    obstacle::SetText(_healthText.get(), std::to_string(Health));
    if (Health > 0) return;
    if (engine::WorldText* t = _healthText.get()) t->gameObject()->SetActive(false);
    // Set before the actions run, so a hit caused by one of them returns at the top and cannot run
    // the list again.
    Deaded = true;
    // Copied: an action may change what the list points at.
    auto actions = _actions;
    for (auto& a : actions)
        if (HitableActionAbstract* action = a.get()) action->Action();
    if (engine::Collider* c = _collider ? _collider.get() : GetComponent<engine::Collider>()) c->SetEnabled(false);
    engine::DOLocalRotate(transform(), {90, 0, 0}, 0.3f).SetEase(engine::Ease::Linear);
}

void HitTarget::Update() {
    const float s = std::clamp(returnSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    const engine::Vector3 rest = _overrideBase ? _overrideOffset : engine::Vector3(0, 0, 0);
    // With returnSpeed 3 and a 0.02 second frame, s is 0.06, so a kick of -20 shrinks to -18.8.
    // The clamp keeps a long frame from overshooting the rest pose.
    targetRotation += (rest - targetRotation) * s;
    // Once the target falls, the tween owns the rotation; writing currentRotation here would fight
    // it.
    if (Deaded) return;
    currentRotation = SlerpVector(currentRotation, targetRotation, snappiness * engine::Time::fixedDeltaTime());
    transform()->SetLocalEulerAngles(currentRotation);
}

void HitablePlatform::Action() {
    engine::Ref<HitablePlatform> self(this);
    if (engine::Transform* back = _backGO.get()) {
        engine::Ref<engine::Transform> backRef(back);
        // The leaf opens in 0.7 seconds, waits 1.3 and closes in 0.5, so stoped is set after about
        // 2.5 seconds.
        engine::DOLocalRotate(back, {90, 0, 0}, 0.7f).SetEase(engine::Ease::Linear).OnComplete([self, backRef] {
            engine::Transform* b = backRef.get();
            if (!b) return;
            engine::DOLocalRotate(b, {0, 0, 0}, 0.5f).SetDelay(1.3f).SetEase(engine::Ease::Linear).OnComplete([self] {
                if (HitablePlatform* p = self.get()) p->stoped = true;
            });
        });
    }
    if (engine::Transform* front = _frontGO.get()) {
        engine::Ref<engine::Transform> frontRef(front);
        engine::DOLocalRotate(front, {-90, 0, 0}, 0.7f).SetEase(engine::Ease::Linear).OnComplete([frontRef] {
            if (engine::Transform* f = frontRef.get())
                engine::DOLocalRotate(f, {0, 0, 0}, 0.5f).SetDelay(1.3f).SetEase(engine::Ease::Linear);
        });
    }
    OpenWhiteLight();
}

void HitablePlatform::OpenWhiteLight() { Light(engine::Color::White(), true); }

void HitablePlatform::OpenRedLight() { Light(engine::Color(1, 0, 0, 1), false); }

// Fades the lights to one colour and then calls for the other, so the two Open methods keep each
// other going. stoped is read at the start of a fade, so one already running finishes.
void HitablePlatform::Light(engine::Color to, bool thenRed) {
    if (stoped) return;
    std::vector<engine::Ref<engine::Renderer>> lights;
    for (engine::Transform* leaf : {_frontGO.get(), _backGO.get()})
        if (leaf)
            if (auto* r = leaf->gameObject()->GetComponentInChildren<engine::Renderer>(true); r && r->materialCount() >= 4)
                lights.emplace_back(r);
    std::vector<engine::Color> from;
    // The renderers kept above have at least four materials, so index 3 exists; from[i] is the
    // starting colour of lights[i].
    for (auto& r : lights) from.push_back(r->materials()[3]->color());
    // The fourth material of each leaf is its light.
    engine::Tweens::Value(this, 0.0f, 1.0f, 0.3f, [lights, from, to](float t) {
        for (std::size_t i = 0; i < lights.size(); ++i)
            if (engine::Renderer* r = lights[i].get()) {
                auto mats = r->materials();
                if (mats.size() >= 4) mats[3]->SetColor(engine::Color::LerpUnclamped(from[i], to, t));
            }
    }).SetEase(engine::Ease::Linear).OnComplete([this, thenRed] {
        if (thenRed) OpenRedLight();
        else OpenWhiteLight();
    });
}
