/*
 * Plays a coin burst and pays its amount into the saved wallet. Burst sends one coin to each
 * spread point, DagilmaControl waits for the last of them and then sends the coins to the end
 * point, and CloseAllMoney calls Credit as they arrive. Credit then either refreshes the factory
 * screen or leads on to NextLevelStep. Two flags guard the sequence: pasif admits a single burst
 * and claimMoney a single payment, and neither is cleared here, so a later request on the same
 * instance is dropped with its amount.
 */
#include "runner/CoinExplotion.h"

#include "ads/AdManager.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Singleton.h"
#include "engine/Tween.h"
#include "frame/Kelmo.h"
#include "frame/UIManager.h"
#include "rewards/factory/MetaUI.h"

engine::Ref<CoinExplotion> CoinExplotion::Instance;

void CoinExplotion::Awake() { engine::ClaimNewest(Instance, this); }

void CoinExplotion::Start() {
    // The coin template is built upright; its rotation is the one the coins return to.
    standartMoneyRotate = engine::Quaternion(1, 0, 0, 0);
}

void CoinExplotion::AddMoneyExplotion(int amount) {
    if (pasif) return;
    money = amount;
    pasif = true;
    Burst(0.3f, 0.5f, 0.3f);
}

void CoinExplotion::AddMoneyExplotion(const engine::Vector3& start, int amount) {
    if (pasif) return;
    if (engine::Transform* origin = startPos.get()) {
        // Read before startPos moves, since the offsets are measured from the old place. With
        // startPos at x 100 and a spread point at x 130, a start of x 500 puts that point at x
        // 530.
        const engine::Vector3 from = origin->position();
        for (const engine::Ref<engine::Transform>& p : dagilma)
            if (p) p->SetPosition(start + (p->position() - from));
        origin->SetPosition(start);
    }
    money = amount;
    pasif = true;
    Burst(0.3f, 0.7f, 0.4f);
}

void CoinExplotion::Burst(float minMove, float maxMove, float rotateSeconds) {
    engine::Transform* origin = startPos.get();
    std::vector<engine::Transform*> points;
    // Empty references are filtered out first, so the number of coins matches the points that
    // really exist.
    for (const engine::Ref<engine::Transform>& p : dagilma)
        if (p) points.push_back(p.get());
    // With no coin to arrive nothing would ever credit the wallet: the amount is paid at once.
    if (points.empty() || !origin || !moneyPrefab) {
        engine::Debug::LogWarning("CoinExplotion: no spread points, start or coin template; the amount is credited at once");
        Credit();
        return;
    }
    for (engine::Transform* point : points) {
        engine::GameObject* coin = engine::Instantiate(moneyPrefab, origin, false);
        engine::Transform* t = coin->transform();
        t->SetPosition(origin->position());
        t->SetRotation(standartMoneyRotate);
        // The size of this list is the arrival count that both DagilmaControl and CloseAllMoney
        // compare against, so each coin that gets a move tween must be in it.
        moneyList.emplace_back(coin);
        engine::Ref<CoinExplotion> self(this);
        engine::DOMove(t, point->position(), engine::Random::Range(minMove, maxMove)).SetEase(easeType).OnComplete([self] {
            if (CoinExplotion* c = self.get()) c->DagilmaControl();
        });
        engine::DORotateQuaternion(t, point->rotation(), rotateSeconds).SetEase(engine::Ease::Linear);
        t->SetLocalScale({1, 1, 1});
    }
}

void CoinExplotion::DagilmaControl() {
    // With five coins the first four calls return at the check below, and the fifth schedules the
    // gathering 0.3 seconds later.
    ++dagilanSayi;
    // One coin per spread point.
    if (dagilanSayi != static_cast<int>(moneyList.size())) return;
    Invoke("Gather", [this] {
        engine::Transform* target = endPos.get();
        if (!target) {
            engine::Debug::LogWarning("CoinExplotion: no end point; the amount is credited at once");
            Credit();
            return;
        }
        engine::Ref<CoinExplotion> self(this);
        for (const engine::Ref<engine::GameObject>& coin : moneyList) {
            if (!coin) continue;
            engine::Transform* t = coin->transform();
            // The random duration staggers the arrivals. The 0.3 second turn below ends before
            // even the shortest flight, so coins arrive upright.
            engine::DOMove(t, target->position(), engine::Random::Range(0.4f, 0.5f)).SetEase(engine::Ease::Linear).OnComplete([self] {
                if (CoinExplotion* c = self.get()) c->CloseAllMoney();
            });
            engine::DORotateQuaternion(t, standartMoneyRotate, 0.3f).SetEase(engine::Ease::Linear);
        }
    }, 0.3f);
}

void CoinExplotion::CloseAllMoney() {
    // Runs once per arriving coin. With five coins the first call already pays through Credit,
    // while the objects are destroyed together on the fifth.
    ++cikanSayi;
    if (cikanSayi == static_cast<int>(moneyList.size()) && cikanSayi > 0) {
        for (const engine::Ref<engine::GameObject>& coin : moneyList)
            if (coin) engine::Destroy(coin.get());
    }
    Credit();
}

void CoinExplotion::Credit() {
    // Reached from each arriving coin and from the fallback paths, so this check is what keeps the
    // amount from being paid several times.
    if (claimMoney) return;
    claimMoney = true;
    engine::Prefs::SetInt("Coin", UIManager::SaturatedAdd(engine::Prefs::GetInt("Coin", 0), money));
    engine::Prefs::SetFloat("CoinF", engine::Prefs::GetFloat("CoinF", 0) + static_cast<float>(money));
    if (meta) {
        if (Meta::UIManager* ui = Meta::UIManager::Instance.get()) ui->AdjustMoneyText();
        else engine::Debug::Log("CoinExplotion: no factory canvas; its coin text is not refreshed");
        Invoke("Finito", [] {
            if (Meta::OfflineEarning* panel = Meta::OfflineEarning::Instance.get()) panel->Finito();
            else engine::Debug::Log("CoinExplotion: no offline-earnings panel; Finito skipped");
        }, 0.75f);
        return;
    }
    if (UIManager* hub = UIManager::Instance.get()) hub->AdjustCoinText();
    Invoke("NextLevelStep", [this] { NextLevelStep(); }, 0.75f);
}

void CoinExplotion::NextLevelStep() {
    UIManager* hub = UIManager::Instance.get();
    // The weapon progress page takes precedence: it returns before both the interstitial and
    // NextLevel.
    if (hub && (hub->alwaysShowNewSkinUi || OpenSkinUI)) {
        hub->OpenWeaponProgress();
        return;
    }
    // Up to Level 34 the CoffeeBreak result is ignored, from 35 on it must be 0. IsPlacement must
    // be 1 in both cases.
    if ((Kelmo::CoffeeBreak() == 0 || engine::Prefs::GetInt("Level", 0) <= 34) && Kelmo::IsPlacement() == 1) {
        if (AdManager* ads = AdManager::Instance.get()) ads->CallInterstitial("EndLevelInterstitial");
        else engine::Debug::Log("CoinExplotion: no ad manager; EndLevelInterstitial skipped");
    }
    if (hub) hub->NextLevel();
    else engine::Debug::LogWarning("CoinExplotion: no UI hub; NextLevel skipped");
}
