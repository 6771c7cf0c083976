/*
 * Takes a safe through damage to a burst. Init records the resting scale and derives the pulse
 * scale from it, OnHit updates the label and pulses the safe while health is left, and the final
 * hit detaches the particles and starts Burst, which throws, shrinks and spins the safe before
 * hiding it. hitTime links OnHit to Update, which turns the handle for a short while after a hit.
 */
#include "runner/KasaController.h"

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "runner/ObstacleEffects.h"
#include "runner/TasController.h"

void KasaController::Init(bool isEnabled, int health) {
    if (!isEnabled) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    health_ = health;
    dafaultHal = transform()->localScale();
    tasScaleUp = dafaultHal + engine::Vector3(0.3f, 0.3f, 0.3f);
    obstacle::SetText(_healthText.get(), std::to_string(health_));
}

void KasaController::AdjustKasa(int look) {
    if (look < 0 || look >= static_cast<int>(_kasaArray.size())) {
        engine::Debug::LogWarning("KasaController: no look " + std::to_string(look) + "; the safe keeps its look");
        return;
    }
    currentKasa = look;
    // Hiding comes before showing, so look 0 ends up visible. Just the first look is hidden, so
    // this expects the safe to be showing that one.
    if (!_kasaArray.empty()) obstacle::Show(_kasaArray.front().get(), false);
    obstacle::Show(_kasaArray[look].get(), true);
}

void KasaController::OnHit(int damage) {
    // A burst safe is on its way out; one burst is enough.
    if (health_ <= 0 && bursting_) return;
    health_ -= damage;
    if (health_ > 0) {
        obstacle::SetText(_healthText.get(), std::to_string(health_));
        obstacle::HitPulse(transform(), dafaultHal, tasScaleUp);
        hitTime = 0;
        return;
    }
    if (engine::ParticleSystem* p = _particle.get()) {
        // Detached first, so the effect outlives the safe, which shrinks to nothing and is
        // switched off.
        p->transform()->SetParent(nullptr, true);
        obstacle::Restart(p);
    }
    bursting_ = true;
    StartCoroutine(Burst());
}

engine::Routine KasaController::Burst() {
    co_await engine::NextFrame();
    engine::Transform* t = transform();
    // Ends tweens still running on the transform, which would otherwise pull against the scale to
    // zero.
    engine::Tweens::Kill(t);
    engine::DOJump(t, t->position() + t->forward() * 7.0f + engine::Vector3(0, 2, 0), 4, 1, 0.7f).SetEase(engine::Ease::Linear);
    engine::DOScale(t, engine::Vector3(0, 0, 0), 0.7f).SetEase(engine::Ease::Linear);
    engine::DORotate(t, {-180, 0, 0}, 0.7f, engine::RotateMode::LocalAxisAdd).SetEase(engine::Ease::Linear);
    co_await engine::WaitForSeconds(0.7f);
    gameObject()->SetActive(false);
}

void KasaController::Update() {
    // A surviving hit sets hitTime to 0, so the handle turns at 1000 degrees a second for 0.2
    // seconds, about 200 degrees.
    if (hitTime >= 0.2f) return;
    if (currentKasa >= 0 && currentKasa < static_cast<int>(_kol.size()))
        if (engine::Transform* handle = _kol[currentKasa].get())
            handle->Rotate({0, 0, 1000.0f * engine::Time::deltaTime()});
    hitTime += engine::Time::deltaTime();
}

engine::Vector3 KasaController::RandomPointOnCircleEdge(float radius) {
    return TasController::RandomPointOnCircleEdge(radius);
}
