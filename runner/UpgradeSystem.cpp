/*
 * Sells two upgrades on a page shown before a run, with the progress kept in stored prefs rather
 * than in the object. A refresh reads level, price and wallet, writes the texts and caches whether
 * each upgrade can be paid for. A coin purchase starts from that cached flag and checks the wallet
 * again before taking the price, while a rewarded purchase goes through the ad manager and leaves
 * the wallet alone. Both end in the same raise of count, level and price, followed by a refresh
 * that brings page and flags back in line with the store.
 */
#include "runner/UpgradeSystem.h"

#include <algorithm>
#include <climits>

#include "ads/AdManager.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Singleton.h"
#include "engine/ui/Graphic.h"
#include "frame/UIManager.h"
#include "platform/publisher/Pelora.h"
#include "runner/PlayerController.h"

engine::Ref<UpgradeSystem> UpgradeSystem::Instance;

namespace {

// Sums are made in long long and pinned to the int range here, so a huge price stops at INT_MAX
// instead of overflowing.
int Saturated(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// Integer division groups the levels by ten. Levels 1 to 9 add 50, 10 to 19 add 75, 50 adds 5 * 75
// = 375, 51 to 59 add 5 * 150 - 250 = 500, and 60 adds 650.
int UpgradeSystem::PriceStep(int level) {
    if (level / 10 == 0) return 50;
    if (level <= 50) return (level / 10) * 75;
    return Saturated(static_cast<long long>(level / 10) * 150 - 250);
}

void UpgradeSystem::Awake() {
    engine::ClaimNewest(Instance, this);
    // Unset keys: the first wake writes the defaults.
    for (const Keys* k : {&kRate, &kIncome}) {
        // A price of 0 stands for an upgrade not stored yet; any other price keeps all three
        // values from being reset.
        if (engine::Prefs::GetInt(k->price, 0) != 0) continue;
        engine::Prefs::SetInt(k->price, 100);
        engine::Prefs::SetInt(k->count, 10);
        engine::Prefs::SetInt(k->level, 1);
    }
}

void UpgradeSystem::OnDestroy() {
    // Only the current holder clears the pointer, so destroying an older page does not drop a
    // newer one's claim.
    if (Instance.get() == this) Instance = nullptr;
}

void UpgradeSystem::Start() {
    RefreshAll();
    // With "Level" missing or 0 the run begins at once; from a stored 1 on, the page stays open.
    if (engine::Prefs::GetInt("Level", 0) + 1 <= 1) GoRunner();
}

void UpgradeSystem::RefreshOne(const Keys& keys, engine::GameObject* open, engine::GameObject* closedState, engine::GameObject* rewarded,
                               bool& buyable, const std::vector<engine::Ref<engine::Text>>& levelTexts,
                               const std::vector<engine::Ref<engine::Text>>& priceTexts) {
    const int level = engine::Prefs::GetInt(keys.level, 1);
    const int price = engine::Prefs::GetInt(keys.price, 100);
    for (const auto& t : levelTexts)
        if (engine::Text* text = t.get()) text->SetText("Level " + std::to_string(level));
    for (const auto& t : priceTexts)
        if (engine::Text* text = t.get()) text->SetText("$" + std::to_string(price));
    // Writes through the reference to the member flag that the buy methods pass on later. Exactly
    // 100 coins are enough for a price of 100.
    buyable = engine::Prefs::GetInt("Coin", 0) >= price;
    // The ad service is asked only when coins fall short, and at most one of the three state
    // objects ends up shown.
    const bool video = !buyable && publisher::Pelora::Instance().IsRewardedVideoAdAvailable();
    Show(open, buyable);
    Show(rewarded, video);
    Show(closedState, !buyable && !video);
}

void UpgradeSystem::Refresh() {
    RefreshOne(kRate, _openPowerObject.get(), _closePowerObject.get(), _rewardedPowerObject.get(), _buyablePower, _powerCountTextArray,
               _powerPriceTextArray);
    RefreshOne(kIncome, _openIncomeObject.get(), _closeIncomeObject.get(), _rewardedIncomeObject.get(), _buyableIncome,
               _incomeCountTextArray, _incomePriceTextArray);
}

void UpgradeSystem::RefreshAll() {
    Refresh();
    if (UIManager* hub = UIManager::Instance.get()) hub->AdjustCoinText();
}

// Takes no payment; callers settle that first. The price step uses the new level, so the defaults
// of level 1, price 100 and count 10 become 2, 150 and 12.
void UpgradeSystem::Raise(const Keys& keys) {
    engine::Prefs::SetInt(keys.count, Saturated(static_cast<long long>(engine::Prefs::GetInt(keys.count, 10)) + 2));
    const int level = Saturated(static_cast<long long>(engine::Prefs::GetInt(keys.level, 1)) + 1);
    engine::Prefs::SetInt(keys.level, level);
    engine::Prefs::SetInt(keys.price, Saturated(static_cast<long long>(engine::Prefs::GetInt(keys.price, 100)) + PriceStep(level)));
}

bool UpgradeSystem::BuyWithCoins(const Keys& keys, bool buyable) {
    if (!buyable) return false;
    // The buyable state is from the last refresh; the wallet may have dropped since.
    const int price = engine::Prefs::GetInt(keys.price, 100);
    const int coins = engine::Prefs::GetInt("Coin", 0);
    // A negative price would pass the wallet test and then add coins when subtracted, so it is
    // refused too.
    if (coins < price || price < 0) {
        engine::Debug::Log(std::string("UpgradeSystem: ") + keys.level + " refused; the wallet holds less than the price");
        // Brings the outdated flag and buttons back in line with the wallet.
        RefreshAll();
        return false;
    }
    // Charges the old price, read before Raise stores the next one.
    engine::Prefs::SetInt("Coin", coins - price);
    Raise(keys);
    RefreshAll();
    if (PlayerController* p = PlayerController::Instance.get()) p->StartUpgradeButtonEffect();
    return true;
}

void UpgradeSystem::BuyPower() { BuyWithCoins(kRate, _buyablePower); }
void UpgradeSystem::BuyIncome() { BuyWithCoins(kIncome, _buyableIncome); }

void UpgradeSystem::BuyPowerRewarded() {
    Raise(kRate);
    RefreshAll();
    if (PlayerController* p = PlayerController::Instance.get()) p->StartUpgradeButtonEffect();
}

void UpgradeSystem::BuyIncomeRewarded() {
    Raise(kIncome);
    RefreshAll();
    if (PlayerController* p = PlayerController::Instance.get()) p->StartUpgradeButtonEffect();
}

void UpgradeSystem::ClickBuyPowerRewarded() {
    AdManager* ads = AdManager::Instance.get();
    if (!ads) {
        engine::Debug::LogWarning("UpgradeSystem: no ad manager; the rewarded purchase is skipped");
        return;
    }
    // The callback may run after this page is gone, so it holds a Ref and checks it instead of
    // using a raw pointer.
    ads->CallRewarded("FireRateRewarded", [self = engine::Ref<UpgradeSystem>(this)] {
        if (UpgradeSystem* s = self.get()) s->BuyPowerRewarded();
    });
}

void UpgradeSystem::ClickBuyIncomeRewarded() {
    AdManager* ads = AdManager::Instance.get();
    if (!ads) {
        engine::Debug::LogWarning("UpgradeSystem: no ad manager; the rewarded purchase is skipped");
        return;
    }
    ads->CallRewarded("IncomeRewarded", [self = engine::Ref<UpgradeSystem>(this)] {
        if (UpgradeSystem* s = self.get()) s->BuyIncomeRewarded();
    });
}

void UpgradeSystem::GoRunner() {
    if (PlayerController* p = PlayerController::Instance.get()) p->StartGame();
    else engine::Debug::LogWarning("UpgradeSystem: no player; the run does not start");
    // The page closes even when no player was found.
    gameObject()->SetActive(false);
}
