/*
 * Runs the shop screen and the path from a watched video to a grant. IAPUiPanel fills its tiles
 * from one item or from a bundle's parts, asks for a video on the item's slot and adds each
 * success to the item's counter. At MaxAD it hands the item to IAPManager, which calls back into
 * RefreshUi here, and for a weapon into GoHome before that. IAPUiManager switches the pages,
 * follows the bottom bar while enabled and runs IapMenuClosed on the way to home or the inventory.
 * ImageHoverController stands apart and only moves pictures.
 */
#include "rewards/IAPUiManager.h"

#include <cmath>

#include "ads/AdManager.h"
#include "ads/RemoteValues.h"
#include "ads/platform/AdManager.h"
#include "ads/platform/AdName.h"
#include "ads/platform/TjManager.h"
#include "ads/platform/VideoButtons.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "frame/CameraController.h"
#include "frame/KelmoValuesManager.h"
#include "frame/LocalizationManager.h"
#include "frame/UIManager.h"
#include "platform/haptics/Haptics.h"
#include "platform/publisher/Analytics.h"
#include "rewards/IAPManager.h"
#include "rewards/ShopItems.h"
#include "weapons/PurchasableItemSO.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"

using Kind = PurchasableItemSO::PurchasableType;

engine::Ref<IAPUiManager> IAPUiManager::Instance;

namespace {

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get()) text->SetText(s);
}

// Coins and tickets are used up and can be earned again, so these kinds never count as obtained.
bool Spendable(Kind k) { return k == Kind::Money || k == Kind::SkipRv; }

// The slot comes from productID, so the readiness check and the video request for an item always
// name the same slot.
ZQTOOL::ADNAME SlotOf(const PurchasableItemSO& item) { return ZQTOOL::AdNameHelp::GetAdName(item.productID); }

}  // namespace

// ---- Tiles ----

void ProductPanel::SetItem(PurchasableItemSO* item) {
    // A null item is stored as well, but the old picture and texts stay, because Refresh returns
    // early without an item.
    _item = item;
    if (engine::Image* img = iAPImage.get(); img && item) img->sprite = item->productSprite;
    Refresh();
}

void ProductPanel::Refresh() {
    if (!_item) return;
    SetText(iApNameText, _item->ProductName());
    SetText(iApCountAmountText, _item->GetAmountText());
}

void ProductPanel::OnEnable() {
    languageSub_ = LocalizationManager::OnChangedLocalization.Subscribe([this] { Refresh(); });
    // Skips only the grid toggle below; the language subscription above is made either way.
    if (skipRefresh) return;
    engine::Transform* parent = transform()->parent();
    if (auto* grid = parent ? parent->gameObject()->GetComponent<engine::GridLayoutGroup>() : nullptr) {
        grid->SetEnabled(false);
        grid->SetEnabled(true);
    }
}

// The language callback holds a raw this, so the subscription must end when the tile goes off.
void ProductPanel::OnDisable() { languageSub_ = {}; }

// ---- Item panels ----

void IAPUiPanel::OnEnable() {
    if (!purchasableItemSo) {
        engine::Debug::LogWarning("IAPUiPanel " + gameObject()->name() + ": no item; the panel stays empty");
        return;
    }
    // Readiness is read once for each enabling. A slot that becomes ready later brings the button
    // back when the panel is next enabled.
    if (engine::Button* b = buyButton.get())
        b->gameObject()->SetActive(ZQTOOL::AdManager::Instance().IsAdReady(SlotOf(*purchasableItemSo)));
    Load();
    languageSub_ = LocalizationManager::OnChangedLocalization.Subscribe([this] { RefreshTexts(); });
}

void IAPUiPanel::OnDisable() { languageSub_ = {}; }

void IAPUiPanel::Load() {
    if (!purchasableItemSo) return;
    // All tiles go off first, so none is left over from an earlier load. With 4 tiles and a bundle
    // of 2, tiles 0 and 1 come back and tiles 2 and 3 stay hidden.
    for (auto& p : productPanels)
        if (ProductPanel* tile = p.get()) tile->gameObject()->SetActive(false);
    // Load runs at each enabling, so the offer is reported again whenever the panel comes back on
    // screen.
    publisher::Analytics::InAppOfferSuggested(purchasableItemSo->offerHeader, purchasableItemSo->productID);
    RefreshTexts();
    std::vector<PurchasableItemSO*> items;
    if (purchasableItemSo->purchasableType == Kind::Bundle) items = ShopItems::BundleItems(*purchasableItemSo);
    else items.push_back(purchasableItemSo);
    // Both sizes bound the loop. With 3 tiles and a bundle of 5, the last two parts get no tile,
    // yet they are still granted, because the grant reads BundleItems itself.
    for (std::size_t i = 0; i < items.size() && i < productPanels.size(); ++i) {
        if (ProductPanel* tile = productPanels[i].get()) {
            tile->SetItem(items[i]);
            tile->gameObject()->SetActive(true);
        }
    }
    SetText(offerHeaderText, purchasableItemSo->OfferHeader());
    // The rebuild comes after the texts and tiles are set, since their final sizes decide the
    // layout.
    if (!noUpdateAfterCreate && parentGroup)
        if (auto* rt = parentGroup->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

// The tests run in a fixed order: a spendable kind is never obtained, a full counter always is,
// and only a bundle goes on to its parts. Parts at 3/3 and 1/2 give no; 3/3 and 2/2 give yes, even
// when the bundle's own counter is below its MaxAD. A single coin or ticket part keeps the bundle
// open for good unless its own counter fills.
bool IAPUiPanel::IsObtained(const PurchasableItemSO& item) {
    if (Spendable(item.purchasableType)) return false;
    if (item.AdCounter() >= item.MaxAD) return true;
    if (item.purchasableType != Kind::Bundle) return false;
    const std::vector<PurchasableItemSO*> parts = ShopItems::BundleItems(item);
    // Without this test an empty bundle would pass through the loop unchecked and count as
    // obtained.
    if (parts.empty()) return false;
    for (const PurchasableItemSO* p : parts)
        if (Spendable(p->purchasableType) || p->AdCounter() < p->MaxAD) return false;
    return true;
}

void IAPUiPanel::RefreshTexts() {
    if (!purchasableItemSo) return;
    const PurchasableItemSO& item = *purchasableItemSo;
    SetText(offerHeaderText, item.OfferHeader());
    // OnVideoAnswer ignores an answer while this is false, so a panel counts videos only once its
    // texts have been filled.
    canPurchase = true;
    const bool obtained = IsObtained(item);
    if (engine::Button* b = buyButton.get()) b->SetInteractable(!obtained);
    if (obtained) {
        SetText(buyButtonText, kObtainedText);
        return;
    }
    const std::string icon = IsAdVidieoManager::Instance()->AdCoinText();
    // After 2 of 5 videos the label is the icon text followed by 2/5.
    SetText(buyButtonText, icon + std::to_string(item.AdCounter()) + "/" + std::to_string(item.MaxAD));
}

void IAPUiPanel::PurchaseButtonClicked() {
    if (!purchasableItemSo) return;
    // The answer can arrive after the panel is destroyed, so the callback keeps a Ref and tests it
    // instead of holding this.
    engine::Ref<IAPUiPanel> self(this);
    ZQTOOL::AdManager::Instance().OpenAd(SlotOf(*purchasableItemSo), [self](bool ok) {
        if (IAPUiPanel* panel = self.get()) panel->OnVideoAnswer(ok);
    });
}

// One successful video is one step. With MaxAD 3 and a counter of 1, a success stores 2 and only
// redraws the label; the next one stores 3 and grants the item. A failed video leaves the counter
// alone.
void IAPUiPanel::OnVideoAnswer(bool success) {
    PurchasableItemSO* item = purchasableItemSo;
    if (!success || !canPurchase || !item) return;
    const int count = item->AdCounter() + 1;
    item->SetAdCounter(count);
    if (count < item->MaxAD) {
        RefreshTexts();
        return;
    }
    // Coins can be earned again.
    if (item->purchasableType == Kind::Money) item->SetAdCounter(0);
    // The coin counter is already back at 0 here, so the refresh inside this call shows the new
    // round. For a weapon the call also runs GoHome, so the shop is hidden by the time it returns.
    IAPManager::OnPurchaseSuccessForProduct(item);
    IAPManager::OnPurchaseFinishedForProduct();
    if (item->purchasableType == Kind::Money) ZQTOOL::TJ::self_shop_money();
    else if (item->purchasableType == Kind::Weapon) ZQTOOL::TJ::self_shop_gun();
    // A panel left shown (the pass's own copy) shows the new state too.
    RefreshTexts();
}

// ---- Hover ----

float ImageHoverController::Looped(const engine::AnimationCurve& curve, float time) {
    // Wraps time into the range of the keys. With keys from 1 to 3 the span is 2: time 6.5 leaves
    // a remainder of 1.5 and is read at 2.5.
    const auto& keys = curve.keys();
    if (keys.size() < 2) return curve.Evaluate(time);
    const float start = keys.front().time, span = keys.back().time - start;
    // Keys that share one time leave nothing to repeat, and fmod with a zero span would give NaN.
    if (span <= 0) return curve.Evaluate(start);
    float t = std::fmod(time - start, span);
    // fmod keeps the sign of its first argument. With the same keys, time 0.5 gives -0.5, which is
    // raised to 1.5 and read at 2.5.
    if (t < 0) t += span;
    return curve.Evaluate(start + t);
}

void ImageHoverController::Update() {
    // Computed once per frame, so all pictures move in step. Real time keeps them moving while
    // game time is paused.
    const float y = Looped(heightMoveCurve, engine::Time::realtimeSinceStartup() * speed) * heightMultiplier;
    for (auto& p : panels) {
        IAPUiPanel* panel = p.get();
        ProductPanel* tile = panel && !panel->productPanels.empty() ? panel->productPanels[0].get() : nullptr;
        engine::Image* img = tile ? tile->iAPImage.get() : nullptr;
        if (!img) continue;
        engine::Transform* t = img->transform();
        engine::Vector3 at = t->localPosition();
        // The height is set and not added, so the picture cannot drift; x and z keep their values.
        at.y = y;
        t->SetLocalPosition(at);
    }
}

// ---- The screen ----

void IAPUiManager::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Debug::LogWarning("IAPUiManager: a second shop screen; its component is removed");
        // Only this component goes; the second screen's game object stays in the scene.
        engine::Destroy(this);
        return;
    }
    Instance = this;
}

void IAPUiManager::Start() {
    // A rejected copy can still reach Start before its removal takes effect, and it must not
    // listen to the bar.
    if (Instance.get() != this) return;
    if (KelmoValuesManager::BottomBarMenusEnabled()) {
        if (engine::Button* b = toShopButton.get()) b->gameObject()->SetActive(false);
        if (engine::Button* b = toShopOtherButton.get()) b->gameObject()->SetActive(false);
    }
    started_ = true;
    barSub_ = BottomBarMenu::OnMenuButtonClicked.Subscribe([this](MenuType t) { OnMenuButtonClicked(t); });
}

void IAPUiManager::OnEnable() {
    // The first OnEnable comes before Start, where started_ is still false, so Start makes the
    // first subscription and later enablings renew it.
    if (started_ && Instance.get() == this)
        barSub_ = BottomBarMenu::OnMenuButtonClicked.Subscribe([this](MenuType t) { OnMenuButtonClicked(t); });
}

void IAPUiManager::OnDisable() { barSub_ = {}; }

bool IAPUiManager::ShopShown() const { return iapShopMenu && iapShopMenu->activeInHierarchy(); }

void IAPUiManager::EnableShopMenu(bool toSkinPage) {
    if (CameraController* cam = CameraController::Instance.get()) cam->SetCameraState(false);
    if (toSkinPage) {
        // Runs the button's click listeners from code, so the route also works when Start has
        // hidden the other shop button.
        if (engine::Button* b = toShopOtherButton.get()) b->onClick.Invoke();
        else engine::Debug::Log("IAPUiManager: no cosmetic shop button; the skins page is skipped");
    } else {
        Show(iapShopMenu.get(), true);
    }
    ChangeMenuState(0);
}

void IAPUiManager::ChangeMenuState(int state) {
    // Checked before anything changes: a number outside 0 to 3 would match no page and leave all
    // four hidden.
    if (state < 0 || state > 3) {
        engine::Debug::LogWarning("IAPUiManager: no page " + std::to_string(state));
        return;
    }
    platform::Haptics::Medium();
    menuState = static_cast<MenuState>(state);
    Show(bundlesMenu.get(), state == 0);
    Show(skipItMenu.get(), state == 1);
    Show(weaponsMenu.get(), state == 2);
    Show(moneyMenu.get(), state == 3);
    // Three tabs serve four pages, so the index here is not the state. State 2 selects entry 1,
    // and state 1, the skipit page, selects none, which leaves all three tabs pressable.
    const bool selected[3] = {state == 0, state == 2, state == 3};
    for (std::size_t i = 0; i < 3; ++i) {
        if (i < enabledButtons.size()) Show(enabledButtons[i].get(), !selected[i]);
        if (i < disabledButtons.size()) Show(disabledButtons[i].get(), selected[i]);
    }
    if (iapShopMenu)
        if (auto* rt = iapShopMenu->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

void IAPUiManager::RefreshUi(bool isRestore) {
    if (!isRestore) {
        if (engine::GameObject* stamp = purchasedImage.get()) {
            engine::Transform* t = stamp->transform();
            // Ends a stamp animation still running from an earlier purchase, whose last callback
            // could otherwise hide the new stamp early.
            engine::Tweens::Kill(t);
            stamp->SetActive(true);
            engine::Vector3 s = t->localScale();
            // The stamp opens from a flat y of 0 to 1 and then closes again. Only x and z are
            // taken from s, since y may have been caught in mid-animation.
            t->SetLocalScale({s.x, 0, s.z});
            engine::Ref<engine::GameObject> keep(stamp);
            engine::DOScale(t, engine::Vector3{s.x, 1, s.z}, 0.7f).OnComplete([keep, s] {
                engine::GameObject* go = keep.get();
                if (!go) return;
                engine::DOScale(go->transform(), engine::Vector3{s.x, 0, s.z}, 0.6f).OnComplete([keep] {
                    if (engine::GameObject* g = keep.get()) g->SetActive(false);
                });
            });
        }
    }
    // The pages go off before ChangeMenuState shows the current one again, so its panels pass
    // through OnEnable, which checks the slots and loads the tiles anew.
    Show(bundlesMenu.get(), false);
    Show(skipItMenu.get(), false);
    Show(weaponsMenu.get(), false);
    Show(moneyMenu.get(), false);
    ChangeMenuState(static_cast<int>(menuState));
}

void IAPUiManager::OnMenuButtonClicked(MenuType type) {
    // Only while the screen shows: a tab on the home screen runs no closing steps.
    if (!ShopShown()) return;
    UIManager* hub = UIManager::Instance.get();
    switch (type) {
        case MenuType::Home:
            Show(iapShopMenu.get(), false);
            if (hub) hub->ClickGoIdle(false);
            IapMenuClosed();
            break;
        case MenuType::Inventory:
            Show(iapShopMenu.get(), false);
            // The closing steps run before the hub call here, so returnSelect is already false
            // when ClickGoInventory starts.
            IapMenuClosed();
            if (hub) hub->ClickGoInventory();
            break;
        case MenuType::Skins:
            if (engine::Button* b = toShopOtherButton.get()) b->onClick.Invoke();
            break;
        case MenuType::MetaFactory:
            if (hub) hub->ClickGoMeta();
            break;
        case MenuType::Shop:
        case MenuType::None: break;
    }
}

// Each call sends a closed report and may ask for an interstitial, so a route out of the shop
// should run it just once.
void IAPUiManager::IapMenuClosed() {
    if (CameraController* cam = CameraController::Instance.get()) cam->SetCameraState(true);
    else engine::Debug::Log("IAPUiManager: no camera controller; the main camera stays as it is");
    if (WeaponManager* wm = WeaponManager::Instance.get())
        if (WeaponController* w = wm->GetCurrentWeapon()) w->SetOutlineState(false);
    publisher::Analytics::MenuClosed("IapShop");
    if (ads::RemoteBool("B_ENABLE_INTERSTITIAL_ON_SHOP_EXIT", false))
        if (AdManager* ads = AdManager::Instance.get()) ads->CallInterstitial("ShopExitInter");
    if (UIManager* hub = UIManager::Instance.get()) hub->returnSelect = false;
}

// Serves both the exit button and a weapon grant, so it can run in the middle of a purchase and
// not only on a click.
void IAPUiManager::GoHome() {
    Show(iapShopMenu.get(), false);
    UIManager* hub = UIManager::Instance.get();
    if (hub) hub->ClickGoIdle(false);
    IapMenuClosed();
    // The hub's own bar: a bar that is hidden has not woken, so Instance may be unset.
    BottomBarMenu* bar = hub && hub->bottomBar ? hub->bottomBar.get() : BottomBarMenu::Instance.get();
    if (bar) bar->UpdateBar(MenuType::Home);
}

void IAPUiManager::OnExitClicked() { GoHome(); }

void IAPUiManager::BuyNoAd() {
    if (!noAdsDefault) {
        engine::Debug::LogWarning("IAPUiManager: no permanent no-ads item; nothing granted");
        return;
    }
    noAdsDefault->Purchase();
    IAPManager::PurchaseDone(noAdsDefault, false);
}

void IAPUiManager::SetNoAdBannerButton(bool on) { Show(noAdBannerButton.get(), on); }
