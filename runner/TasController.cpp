/*
 * Keeps a stone's health and turns damage into what is seen. Init must come first, since it sets
 * the full health and the resting scale that later hits measure against. OnHit and OneHit both go
 * through Hit, which frees the coins, sinks and tints a moving stone, then either shows the damage
 * or calls Break. Break releases the chest and effects before switching the stone off.
 */
#include "runner/TasController.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "frame/ObjectPooler.h"
#include "runner/FinalManager.h"
#include "runner/ObstacleEffects.h"
#include "weapons/SpawnManager.h"

void TasController::Init(bool isEnabled, int health) {
    if (!isEnabled) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    // The scaled health is cut to a whole number: 25 with a multiplier of 1.5 becomes 37.
    health_ = FinalTas ? health : static_cast<int>(static_cast<float>(health) * FinalManager::MultiplierTas());
    // Clamped before the coin loop, which compares each index with it.
    moneyCount = std::clamp(moneyCount, 0, 4);
    totalHealth = health_;
    engine::Transform* model = _tasTransform ? _tasTransform.get() : transform();
    dafaultHal = model->localScale();
    tasScaleUp = dafaultHal + engine::Vector3(0.15f, 0.15f, 0.15f);
    RefreshText();
    obstacle::Show(_sandik.get(), _kasaliTas);
    for (std::size_t i = 0; i < _moneyArray.size(); ++i) {
        engine::GameObject* coin = _moneyArray[i].get();
        if (!coin) continue;
        const bool shown = !_kasaliTas && static_cast<int>(i) < moneyCount;
        if (shown) obstacle::SetKinematic(coin, true);
        coin->SetActive(shown);
    }
    if (canMoveDown) {
        if (auto* box = GetComponent<engine::BoxCollider>()) box->size = {1.7f, 8, 2.5f};
        obstacle::SetKinematic(gameObject(), true);
        // Detached with its world position kept, so the stone can sink without its former parent
        // moving it.
        transform()->SetParent(nullptr, true);
    }
}

void TasController::OnHit(int damage) { Hit(damage, false); }

void TasController::OneHit(int damage) { Hit(damage, true); }

void TasController::Hit(int damage, bool burst) {
    health_ -= damage;
    // The coins' holder must leave before Break, or it would be switched off together with the
    // stone.
    if (health_ <= 0)
        if (engine::Transform* money = _moneyTransform.get()) money->SetParent(nullptr, true);

    // Coins are released by the first hit, not by the break, and a chest stone skips this step
    // altogether. A burst hit frees the holder even when the stone survives.
    if (!first && !_kasaliTas) {
        if (burst)
            if (engine::Transform* money = _moneyTransform.get()) money->SetParent(nullptr, true);
        // Only the coins the record put on the stone come off it.
        for (std::size_t i = 0; i < _moneyArray.size() && static_cast<int>(i) < moneyCount; ++i) {
            engine::GameObject* coin = _moneyArray[i].get();
            if (!coin) continue;
            if (!canMoveDown || health_ <= 0) obstacle::SetKinematic(coin, false);
            coin->SetActive(true);
        }
        first = true;
    }

    if (canMoveDown && totalHealth > 0) {
        engine::Renderer* r = _meshRenderer.get();
        const float height = r ? r->bounds().size().y : 0.0f;
        engine::Transform* t = transform();
        // The stone sinks by the share of full health this hit took: 25 damage out of 100 on a
        // stone 8 high lowers it by 2. The zero check above guards this division.
        engine::DOMoveY(t, t->position().y - height * static_cast<float>(damage) / static_cast<float>(totalHealth), 0.2f)
            .SetEase(engine::Ease::Linear);
        if (r) {
            const engine::Color end = colorChange.Evaluate(static_cast<float>(health_) / static_cast<float>(totalHealth));
            engine::Tweens::To<engine::Color>(
                r, [r] { return r->material() ? r->material()->color() : engine::Color::White(); },
                [r](engine::Color c) {
                    if (engine::Material* m = r->material()) m->SetColor(c);
                },
                end, 0.2f);
        }
    }

    if (health_ > 0) {
        // Half is a whole-number division, so a stone of 5 still looks whole at 3 and changes to
        // the broken model at 2.
        if (health_ <= totalHealth / 2) {
            if (engine::Renderer* r = _meshRenderer.get()) r->SetEnabled(false);
            obstacle::Show(_kirikTas.get(), true);
        }
        RefreshText();
        obstacle::HitPulse(_tasTransform ? _tasTransform.get() : transform(), dafaultHal, tasScaleUp);
        return;
    }
    Break(burst);
}

void TasController::Break(bool burst) {
    if (_kasaliTas) {
        if (engine::GameObject* chest = _sandik.get()) {
            engine::Transform* c = chest->transform();
            // The chest and the confetti are unparented first because the stone goes inactive at
            // the end of this method, which would hide its children in mid-animation.
            c->SetParent(nullptr, true);
            obstacle::SetKinematic(chest, true);
            engine::DOJump(c, c->position() + c->forward() * 5.0f + engine::Vector3(0, 2, 0), 2, 1, 0.7f).SetEase(engine::Ease::Linear);
            engine::GameObject* chestGo = chest;
            engine::DOScale(c, engine::Vector3(0, 0, 0), 0.7f).SetEase(engine::Ease::Linear).OnComplete([chestGo] { chestGo->SetActive(false); });
            engine::DORotate(c, {0, 0, -90}, 0.5f, engine::RotateMode::LocalAxisAdd).SetEase(engine::Ease::Linear);
        }
        if (engine::ParticleSystem* confetti = _confeti.get()) {
            confetti->transform()->SetParent(nullptr, true);
            obstacle::Restart(confetti);
        }
        if (SpawnManager* board = SpawnManager::Instance.get()) board->CreateItem();
        else engine::Debug::LogWarning("TasController: no merge board; the chest's box is not added");
    }
    if (burst) {
        engine::Debug::Log("patlat");
        ObjectPooler* pool = ObjectPooler::Instance.get();
        // Four effects are placed at random points 2 units from the stone's centre; without a pool
        // the loop does not run.
        for (int i = 0; i < 4 && pool; ++i) {
            engine::Vector3 at = transform()->position() + RandomPointOnCircleEdge(2);
            obstacle::RestartAll(pool->SpawnFromPool(hitVfxPoolName, at, engine::Quaternion(1, 0, 0, 0)));
        }
    }
    gameObject()->SetActive(false);
}

void TasController::RefreshText() { obstacle::SetText(_healthText.get(), std::to_string(health_)); }

void TasController::DelayDead() {
    // Health is read when the delay ends, so hits landing meanwhile are counted and the blow still
    // takes exactly what is left.
    Invoke("DelayDead", [this] { OneHit(health_); }, 0.15f);
}

void TasController::StopTasRB() {
    if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
}

// Changes current health alone; totalHealth, the base for the sinking and the half-health test,
// keeps its value.
void TasController::HealthChangeWithEditor(int value) {
    health_ = value;
    RefreshText();
}

void TasController::MoneyChangeWithEditor(int value, bool chest) {
    moneyCount = std::min(value, 4);
    _kasaliTas = chest;
    // All coins are hidden first, so lowering the count or switching to a chest leaves none from
    // the earlier setting.
    for (auto& coin : _moneyArray) obstacle::Show(coin.get(), false);
    obstacle::Show(_sandik.get(), chest);
    if (chest) return;
    for (std::size_t i = 0; i < _moneyArray.size() && static_cast<int>(i) < moneyCount; ++i) {
        obstacle::SetKinematic(_moneyArray[i].get(), true);
        obstacle::Show(_moneyArray[i].get(), true);
    }
}

engine::Vector3 TasController::RandomPointOnCircleEdge(float radius) {
    // The range is one full turn in radians. For radius 2, angle 0 gives (2, 0, 0) and a quarter
    // turn gives about (0, 2, 0).
    const float angle = engine::Random::Range(0.0f, 6.2831853f);
    return {std::cos(angle) * radius, std::sin(angle) * radius, 0.0f};
}
