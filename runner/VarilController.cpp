/*
 * Takes a snapshot of the dummies and stones around the barrel one frame after Start, then counts
 * hits down until the health runs out. A hit that leaves health updates the text and plays a
 * pulse. The final one strikes the listed targets, releases the explosion effect, shakes the
 * camera and deactivates the barrel.
 */
#include "runner/VarilController.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "frame/CameraController.h"
#include "runner/DummyController.h"
#include "runner/ObstacleEffects.h"
#include "runner/TasController.h"

void VarilController::Start() { StartCoroutine(StartLate()); }

engine::Routine VarilController::StartLate() {
    // Health and scale are read after this wait, so values set during the starting frame still
    // count.
    co_await engine::NextFrame();
    CollectInReach();
}

void VarilController::CollectInReach() {
    _dummyTriggers.clear();
    _tasTriggers.clear();
    totalHealth = health;
    dafaultHal = transform()->localScale();
    // The pulse peak adds 0.15 to each axis rather than multiplying: a scale of 2 gives 2.15.
    tasScaleUp = dafaultHal + engine::Vector3(0.15f, 0.15f, 0.15f);
    obstacle::SetText(_healthText.get(), std::to_string(health));
    for (engine::Collider* c : engine::Physics::OverlapSphere(transform()->position(), kReach)) {
        // A dummy's run trigger stands far ahead of it; only its body counts.
        if (!c || c->gameObject() == gameObject() || c->CompareTag("DummyRun")) continue;
        if (auto* dummy = c->GetComponentInParent<DummyController>(true)) {
            // One dummy can own several colliders in the sphere; the search lists it once.
            if (std::find(_dummyTriggers.begin(), _dummyTriggers.end(), engine::Ref<DummyController>(dummy)) == _dummyTriggers.end())
                _dummyTriggers.emplace_back(dummy);
        } else if (auto* stone = c->GetComponentInParent<TasController>(true)) {
            if (std::find(_tasTriggers.begin(), _tasTriggers.end(), engine::Ref<TasController>(stone)) == _tasTriggers.end())
                _tasTriggers.emplace_back(stone);
        }
    }
}

void VarilController::OnHit(int damage) {
    // An active barrel still at the default health of 0 goes off on its first hit; once inactive
    // it ignores further ones.
    if (health <= 0 && !gameObject()->activeSelf()) return;
    health -= damage;
    if (health > 0) {
        obstacle::SetText(_healthText.get(), std::to_string(health));
        obstacle::HitPulse(transform(), dafaultHal, tasScaleUp);
        return;
    }
    engine::Debug::Log("patlat");
    // Copies: a breaking stone or dying dummy must not change the lists under the loop.
    auto dummies = _dummyTriggers;
    auto stones = _tasTriggers;
    for (auto& ref : dummies)
        if (DummyController* d = ref.get(); d && !d->isDead) d->VarilHit(999999);
    // Each active stone takes damage equal to its own current health, whatever that is.
    for (auto& ref : stones)
        if (TasController* s = ref.get(); s && s->gameObject()->activeInHierarchy()) s->OnHit(s->Health());
    if (engine::ParticleSystem* bomb = _bombParticle.get()) {
        obstacle::Restart(bomb);
        // Detached with its world pose kept, because a child would be switched off together with
        // the barrel below.
        bomb->transform()->SetParent(nullptr, true);
    }
    if (CameraController* cam = CameraController::Instance.get()) cam->Shake();
    else engine::Debug::Log("VarilController: no camera rig; no shake");
    gameObject()->SetActive(false);
}
