#include "runner/MoneyPopup.h"

#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "frame/ObjectPooler.h"
#include "frame/UIManager.h"
#include "runner/PlayerController.h"

void MoneyPopup::Create(float x, float y, int moneyAmount) {
    ObjectPooler* pooler = ObjectPooler::Instance.get();
    engine::GameObject* go = pooler ? pooler->SpawnFromPoolCanvas(PoolName, {x, y}) : nullptr;
    MoneyPopup* popup = go ? go->GetComponent<MoneyPopup>() : nullptr;
    if (!popup) {
        if (go) go->SetActive(false);
        // Without a popup to carry it, the money still reaches the wallet.
        engine::Debug::LogWarning("MoneyPopup: no popup to fly; " + std::to_string(moneyAmount) + " paid at once");
        Pay(moneyAmount);
        return;
    }
    popup->Begin(moneyAmount);
}

void MoneyPopup::Begin(int moneyAmount) {
    // The ring handed out a popup still in flight: its money is paid before it starts again.
    Settle();
    StopAllCoroutines();
    engine::Tweens::Kill(transform());
    if (auto* rt = GetComponent<engine::RectTransform>()) engine::Tweens::Kill(rt);
    transform()->SetLocalScale({1, 1, 1});
    amount_ = moneyAmount;
    owed_ = true;
    StartCoroutine(Fly());
}

engine::Routine MoneyPopup::Fly() {
    co_await engine::NextFrame();
    const float angle = engine::Random::Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad;
    const engine::Vector2 burst{250.0f * std::cos(angle), 250.0f * std::sin(angle)};
    if (auto* rt = GetComponent<engine::RectTransform>())
        co_await engine::DOAnchorPos(rt, burst, 0.2f).SetRelative().SetEase(engine::Ease::Linear);
    co_await engine::WaitForSeconds(0.2f);
    co_await engine::DOScale(transform(), engine::Vector3(0.6f), 0.1f).SetRelative().SetEase(engine::Ease::Linear);
    co_await engine::WaitForSeconds(0.2f);
    engine::Vector3 target;
    if (CoinTarget(target)) {
        engine::DOScale(transform(), engine::Vector3(-0.3f), 0.7f).SetRelative();
        co_await engine::DOLocalMove(transform(), target, 0.7f).SetEase(engine::Ease::Linear);
    } else {
        engine::Debug::LogWarning("MoneyPopup: no coin icon to fly to; paid where it stands");
    }
    Settle();
    if (UIManager* ui = UIManager::Instance.get()) ui->MoneyScale();
    gameObject()->SetActive(false);
}

bool MoneyPopup::CoinTarget(engine::Vector3& out) const {
    UIManager* ui = UIManager::Instance.get();
    engine::GameObject* icon = ui ? ui->moneyImage.get() : nullptr;
    if (!icon) return false;
    if (auto* rt = icon->GetComponent<engine::RectTransform>()) rt->ForceUpdate();
    if (auto* own = GetComponent<engine::RectTransform>()) own->ForceUpdate();
    const engine::Vector3 world = icon->transform()->position();
    engine::Transform* parent = transform()->parent();
    out = parent ? parent->InverseTransformPoint(world) : world;
    out.x += 50.0f;
    out.z = transform()->localPosition().z;
    return true;
}

void MoneyPopup::Settle() {
    if (!owed_) return;
    owed_ = false;
    Pay(amount_);
}

void MoneyPopup::Pay(int amount) {
    if (UIManager* ui = UIManager::Instance.get()) {
        ui->AddCoin(amount);
        return;
    }
    // The hub is gone (the scene is closing): the wallet is written as its add would.
    if (PlayerController* pc = PlayerController::Instance.get(); pc && pc->noMoneyGain) return;
    engine::Prefs::SetInt("Coin", UIManager::SaturatedAdd(engine::Prefs::GetInt("Coin", 0), amount));
}

// A flight cut short (its canvas switched off, or destroyed) still pays, and the popup does not
// come back halfway when its canvas does.
void MoneyPopup::OnDisable() {
    if (!owed_) return;
    Settle();
    gameObject()->SetActive(false);
}
