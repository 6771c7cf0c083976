/*
 * Gives obstacles null-tolerant helpers for effects, scale pulses, bodies, texts and visibility;
 * they keep no state of their own.
 */
#include "runner/ObstacleEffects.h"

#include "engine/Tween.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"

namespace obstacle {

void Restart(engine::ParticleSystem* effect) {
    if (!effect) return;
    // Clearing removes particles left from the last run, so the effect starts from nothing.
    effect->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    effect->Play(true);
}

void RestartAll(engine::GameObject* go) {
    if (!go) return;
    // Activated first, since particle systems do not play on an inactive object.
    go->SetActive(true);
    for (engine::ParticleSystem* p : go->GetComponentsInChildren<engine::ParticleSystem>(true)) Restart(p);
}

void HitPulse(engine::Transform* t, engine::Vector3 rest, engine::Vector3 up) {
    if (!t) return;
    // A hit during a pulse replaces it. Because `rest` comes from the caller and is not read from
    // the half-scaled object, repeated hits cannot make the block grow.
    engine::Tweens::Kill(t);
    engine::Tweens::NewSequence(t)
        .Append(engine::DOScale(t, up, 0.1f).SetEase(engine::Ease::Linear))
        .AppendInterval(0.1f)
        .Append(engine::DOScale(t, rest, 0.1f).SetEase(engine::Ease::Linear));
}

void SetKinematic(engine::GameObject* go, bool kinematic) {
    if (!go) return;
    auto* body = go->GetComponent<engine::Rigidbody>();
    if (!body) body = go->AddComponent<engine::Rigidbody>();
    body->isKinematic = kinematic;
}

void SetText(engine::WorldText* text, const std::string& value) {
    if (text) text->SetText(value);
}

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace obstacle
