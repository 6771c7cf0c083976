/*
 * Runs a coin box from set-up to payout. Init arms it with health and the money values, OnHit
 * wears the health down and shakes the box while some is left, and the hit that empties it starts
 * Break, which pays the coins a frame later and then hides the box. broken_ keeps further hits
 * from paying again.
 */
#include "runner/GiftBoxController.h"

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/WorldText.h"
#include "frame/UIManager.h"
#include "runner/FinalManager.h"
#include "runner/ObstacleEffects.h"

void GiftBoxController::Init(bool isEnabled, int health, int moneyCount) {
    if (!isEnabled) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    _giftMesh = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    health_ = health;
    broken_ = false;
    _cashMultiplier = FinalManager::CashMultiplier();
    _canShake = true;
    _moneyCount = moneyCount;
    obstacle::SetText(_healthText.get(), std::to_string(health_));
}

// With 5 coins, a cash multiplier of 2 and a money count of 3 this gives 30. The multiplier was
// fixed at Init, while the coin amount is read at payout.
int GiftBoxController::Payout() const { return engine::Prefs::GetInt("AddMoneyCount", 5) * _cashMultiplier * _moneyCount; }

void GiftBoxController::OnHit(int damage) {
    if (broken_) return;
    health_ -= damage;
    if (health_ > 0) {
        Shake();
        obstacle::SetText(_healthText.get(), std::to_string(health_));
        return;
    }
    broken_ = true;
    if (engine::BoxCollider* c = _collider.get()) c->SetEnabled(false);
    if (engine::WorldText* t = _healthText.get()) obstacle::Show(t->gameObject(), false);
    if (engine::Animator* a = _animator.get()) a->SetTrigger("Explode");
    StartCoroutine(Break());
}

engine::Routine GiftBoxController::Break() {
    co_await engine::NextFrame();
    if (UIManager* ui = UIManager::Instance.get()) {
        ui->AddCoin(Payout());
        ui->MoneyScale();
    } else {
        engine::Debug::LogWarning("GiftBoxController: no UIManager; the gift's coins are not paid");
    }
    co_await engine::WaitForSeconds(_deactivateTimeAfterBreaking);
    gameObject()->SetActive(false);
}

void GiftBoxController::Shake() {
    engine::Transform* mesh = _giftMesh.get();
    if (!_canShake || !mesh) return;
    // Hits during a shake start no second one, so two shakes do not work on the same scale.
    _canShake = false;
    engine::Ref<GiftBoxController> self(this);
    engine::DOShakeScale(mesh, 0.175f, 0.175f, 2, 90).OnComplete([self] {
        if (GiftBoxController* g = self.get()) g->_canShake = true;
    });
}
