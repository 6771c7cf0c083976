/*
 * A trigger contact with a bullet switches that bullet off, starts a short scale pulse and fires
 * one new bullet from each spawn point that is active in the hierarchy. Power and range are read
 * from the player at the moment of contact, not from the bullet that arrived.
 */
#include "runner/BulletMultiplier.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/physics/Collider.h"
#include "runner/BulletController.h"
#include "runner/PlayerController.h"
#include "weapons/WeaponManager.h"

void BulletMultiplier::Update() {
    if (!canSingleRotate) return;
    if (engine::Transform* t = objectToRotate.get())
        t->SetLocalEulerAngles({0, rotateAngle * std::sin(engine::Time::realtimeSinceStartup() * rotateSpeed), 0});
}

void BulletMultiplier::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Bullet")) return;
    other->gameObject()->SetActive(false);
    Pulse();
    PlayerController* player = PlayerController::Instance.get();
    WeaponManager* weapons = WeaponManager::Instance.get();
    const int power = player ? player->Power : 0;
    // A rangePercent of 50 and a fireRange of 2 give a lifetime of 1. Without a player both
    // lifetime and power are 0.
    const float lifetime = rangePercent * (player ? player->fireRange : 0.0f) / 100.0f;
    const int look = (weapons ? weapons->currentWeapon : 0) % 4;
    for (auto& ref : spawnPoints) {
        engine::Transform* point = ref.get();
        if (!point || !point->gameObject()->activeInHierarchy()) continue;
        BulletController::CreateBullet(power, point->position(), point->eulerAngles(), lifetime, look, bulletSo, 0, false);
    }
}

void BulletMultiplier::Pulse() {
    // The flag stays set through both tweens, so a hit during a pulse still fires bullets but does
    // not stack another enlargement.
    if (scaling) return;
    if (transform()->childCount() == 0) return;
    scaling = true;
    engine::Transform* first = transform()->GetChild(0);
    engine::Ref<BulletMultiplier> self(this);
    engine::Ref<engine::Transform> target(first);
    engine::DOScale(first, first->localScale() + engine::Vector3(0.1f, 0.1f, 0.1f), 0.1f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, target] {
            engine::Transform* t = target.get();
            if (!t) {
                // Without this reset a child lost between the tweens would block later pulses.
                if (BulletMultiplier* m = self.get()) m->scaling = false;
                return;
            }
            engine::DOScale(t, t->localScale() - engine::Vector3(0.1f, 0.1f, 0.1f), 0.1f)
                .SetEase(engine::Ease::Linear)
                .OnComplete([self] {
                    if (BulletMultiplier* m = self.get()) m->scaling = false;
                });
        });
}
