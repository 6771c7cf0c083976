/*
 * Turns an earned shop item into saved progress. OnPurchaseSuccessForProduct takes a single item,
 * or splits a bundle into its parts, and sends each to PurchaseDone, which writes Prefs by kind
 * and then tells the scene objects that happen to be present. OnPurchaseFinishedForProduct is a
 * separate closing step, called after the grant. The grant methods look up the scene singletons at
 * each call, so a missing screen or manager skips its part of the work and the saved part still
 * happens.
 */
#include "rewards/IAPManager.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Singleton.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITweens.h"
#include "frame/EventManager.h"
#include "frame/UIManager.h"
#include "rewards/BattlePassManager.h"
#include "rewards/IAPUiManager.h"
#include "rewards/MultishootController.h"
#include "rewards/ShopItems.h"
#include "runner/FinalManager.h"
#include "runner/PlayerController.h"
#include "weapons/PurchasableItemSO.h"
#include "weapons/WeaponManager.h"

using engine::Prefs;
using Kind = PurchasableItemSO::PurchasableType;

engine::Ref<IAPManager> IAPManager::Instance;

void IAPManager::Awake() {
    if (Instance && Instance.get() != this) {
        // A later copy removes its whole game object, so other components on that object go with
        // it.
        engine::Destroy(gameObject());
        return;
    }
    transform()->SetParent(nullptr, true);
    engine::ClaimFirst(Instance, this);
}

namespace {

// The saved state comes first and the screens second, so a prefs-only grant stores the same values
// as a full one. With MaxWeapon 5 and a granted index of 3, MaxWeapon stays 5 and CurrentWeapon
// becomes 3.
void WeaponGrant(PurchasableItemSO& item, bool onlyUpdatePrefs) {
    const int index = item.productAmountOrIndex;
    // The highest weapon never falls: it sets the final stage and the next weapon's price.
    Prefs::SetInt("MaxWeapon", std::max(Prefs::GetInt("MaxWeapon", 0), index));
    Prefs::SetInt("CurrentWeapon", index);
    // The inventory reads ownership from the counter.
    if (item.AdCounter() < item.MaxAD) item.SetAdCounter(item.MaxAD);
    if (onlyUpdatePrefs) return;
    if (IAPUiManager* shop = IAPUiManager::Instance.get()) {
        // GoHome calls ClickGoIdle itself, so the hub is called directly only when there is no
        // shop screen.
        shop->GoHome();
    } else if (UIManager* hub = UIManager::Instance.get()) {
        engine::Debug::Log("IAPManager: no shop screen; home without its closing steps");
        hub->ClickGoIdle(false);
    }
    if (WeaponManager* wm = WeaponManager::Instance.get()) wm->AdjustSkin();
    else engine::Debug::Log("IAPManager: no weapon manager; AdjustSkin skipped");
    if (UIManager* hub = UIManager::Instance.get()) hub->UpdateChestPurchaseCoinText();
    if (FinalManager* final = FinalManager::Instance.get()) final->SetupFinal();
    else engine::Debug::Log("IAPManager: no final stage; SetupFinal skipped");
}

}  // namespace

void IAPManager::PurchaseDone(PurchasableItemSO* item, bool onlyUpdatePrefs) {
    if (!item) {
        engine::Debug::LogWarning("IAPManager: no item to grant");
        return;
    }
    item->Purchase();
    switch (item->purchasableType) {
        case Kind::Weapon: WeaponGrant(*item, onlyUpdatePrefs); break;
        case Kind::NoAd:
            // Timed and permanent no-ads use separate keys, so granting one leaves the other as it
            // was.
            Prefs::SetInt(item->isTimed ? "NoAdTimed" : "NoAd", 1);
            if (AdManager* ads = AdManager::Instance.get()) ads->CloseBannerAd();
            break;
        case Kind::Money:
            if (UIManager* hub = UIManager::Instance.get()) hub->AddCoin(item->productAmountOrIndex);
            else Prefs::SetInt("Coin", UIManager::SaturatedAdd(Prefs::GetInt("Coin", 0), item->productAmountOrIndex));
            break;
        case Kind::SkipRv: {
            // Summed in 64 bits because two ints could overflow before the clamp. A saved
            // 2147483000 plus 999 is held at 2147483647.
            const long long sum = static_cast<long long>(Prefs::GetInt("SkipRv", 0)) + item->productAmountOrIndex;
            Prefs::SetInt("SkipRv", static_cast<int>(std::clamp<long long>(sum, 0, 2147483647LL)));
            // Looks at this grant's own amount and not at the total: 999 sets the flag, two grants
            // of 500 do not.
            if (item->productAmountOrIndex > 998) Prefs::SetInt("UnlimitedSkipRv", 1);
            EventManager::AdSkipped.Invoke();
            break;
        }
        case Kind::DualGun:
            Prefs::SetInt("PermanentDualGun", 1);
            if (MultishootController* m = MultishootController::Instance.get()) m->CloseDoubleGunButton();
            break;
        // The parts are split by the caller, so a bundle passed straight to this method gets only
        // its Purchase call.
        case Kind::Bundle: break;
        case Kind::BattlePass:
            Prefs::SetInt("PassBuy", 1);
            if (BattlePassManager* pass = BattlePassManager::Instance.get()) pass->OnBattlePassPurchased(item->productAmountOrIndex);
            else engine::Debug::Log("No battle pass in this scene: OnBattlePassPurchased(" +
                                    std::to_string(item->productAmountOrIndex) + ") skipped");
            break;
    }
}

void IAPManager::OnPurchaseSuccessForProduct(PurchasableItemSO* item) {
    if (!item) {
        engine::Debug::LogWarning("IAPManager: no item to grant");
        return;
    }
    if (item->purchasableType == Kind::Bundle) {
        for (PurchasableItemSO* part : ShopItems::BundleItems(*item)) {
            part->Purchase();
            // With false, a weapon inside a bundle goes home at once, while later parts are still
            // waiting for their grant.
            PurchaseDone(part, false);
            // An earned item stays owned: only coins and tickets are spent.
            if (part->purchasableType != Kind::Money && part->purchasableType != Kind::SkipRv &&
                part->AdCounter() < part->MaxAD)
                part->SetAdCounter(part->MaxAD);
        }
    } else {
        PurchaseDone(item, false);
    }
    if (IAPUiManager* shop = IAPUiManager::Instance.get()) shop->RefreshUi(false);
}

void IAPManager::OnPurchaseFinishedForProduct() {
    if (IAPUiManager* shop = IAPUiManager::Instance.get()) {
        if (engine::Image* img = shop->loadingImage.get()) {
            // The fade ends later, when the picture may be gone, so the callback asks a Ref again.
            engine::Ref<engine::Image> image(img);
            engine::DOFade(img, 0.0f, 0.04f).OnComplete([image] {
                if (engine::Image* i = image.get()) i->gameObject()->SetActive(false);
            });
        }
    }
    // Outside a run the flags stay as they are, so a purchase made in a menu does not set the
    // player moving.
    if (PlayerController* p = PlayerController::Instance.get(); p && p->gameOn) {
        p->run = true;
        p->fireOn = true;
    }
}
