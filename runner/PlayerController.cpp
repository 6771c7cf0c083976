#include "runner/PlayerController.h"

#include <algorithm>

#include "engine/Prefs.h"
#include "engine/Singleton.h"
#include "engine/render/ParticleSystem.h"

engine::Ref<PlayerController> PlayerController::Instance;

void PlayerController::Awake() { engine::ClaimNewest(Instance, this); }

int PlayerController::BoostRateForLevel(int level) {
    if (level <= 10) return 50;
    if (level <= 30) return 100;
    if (level <= 50) return 150;
    if (level <= 70) return 180;
    if (level <= 90) return 210;
    return 240;
}

void PlayerController::AdjustFireRate() {
    if (RateBoostOpen) BoostRate = BoostRateForLevel(engine::Prefs::GetInt("Level", 0));
    Rate = std::clamp(Rate, 0, MaxRate);
    fireRate = rateCurve.Evaluate(static_cast<float>(Rate + BoostRate));
}

void PlayerController::AdjustRangeRate() {
    Range = std::clamp(Range, 0, MaxRange);
    BoostRange = RangeBoostOpen ? 50 : 0;
    fireRange = startFireRange + 0.02f + fireRangeMultiplier * static_cast<float>(Range + BoostRange);
}

void PlayerController::AdjustFireParticle() {
    engine::ParticleSystem* p = _fireParticle.get();
    engine::Transform* exit = bulletExitPos.get();
    if (!p || !exit) return;
    engine::Transform* t = p->transform();
    t->SetParent(exit, false);
    t->SetLocalPosition({0, 0, 0});
    engine::Transform* up = exit;
    for (int i = 0; i < 3 && up->parent(); ++i) up = up->parent();
    t->SetParent(up, true);
}

void PlayerController::BlendParticleStart() {
    if (engine::ParticleSystem* p = _blendParticleSystem.get()) {
        p->Stop();
        p->Play();
    }
}
