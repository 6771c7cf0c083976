/*
 * Runs the cosmetic shop page with its skin, charm and pet lists. A click on an item previews it
 * through ShopCameraController; an owned item is equipped at once, while a buyable one hands its
 * purchase actions to ShopManager, whose shared buy buttons run them later. Ownership and
 * selection live in Prefs, the pet data and the managers, so the buttons keep no copy to rely on
 * and are redrawn from there after each change. That makes the order matter: store first, then
 * refresh. ShopManager's OnEnable and OnDisable take over and give back the main camera, the pass
 * button and the reveal flag.
 */
#include "weapons/ShopManager.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "ads/SkipItUi.h"
#include "ads/platform/AdManager.h"
#include "ads/platform/AdName.h"
#include "ads/platform/TjManager.h"
#include "ads/platform/ToolManager.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/Singleton.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "frame/CameraController.h"
#include "frame/EventManager.h"
#include "frame/Kelmo.h"
#include "frame/KelmoValuesManager.h"
#include "frame/UIManager.h"
#include "platform/publisher/Analytics.h"
#include "rewards/BattlePassManager.h"
#include "frame/DirectorLightt.h"
#include "weapons/CharmController.h"
#include "weapons/CharmManager.h"
#include "weapons/NewItemController.h"
#include "weapons/PetManager.h"
#include "weapons/ShopCameraController.h"
#include "engine/render/Material.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponDefinitions.h"
#include "weapons/WeaponManager.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get()) text->SetText(s);
}

ShopManager* Shop() { return ShopManager::Instance.get(); }

void SetOutline(bool on) {
    if (WeaponManager* wm = WeaponManager::Instance.get())
        if (WeaponController* w = wm->GetCurrentWeapon()) w->SetOutlineState(on);
}

void MainCamera(bool on) {
    if (CameraController* cam = CameraController::Instance.get()) cam->SetCameraState(on);
}

void PassStatusButton(bool on) {
    if (BattlePassManager* pass = BattlePassManager::Instance.get()) pass->StatusButton(on);
}

// Spends coins when the wallet holds them; false (and nothing spent) otherwise.
bool Spend(int price) {
    const int coins = engine::Prefs::GetInt("Coin", 0);
    // The difference is taken in long long so the check itself cannot overflow. A price equal to
    // the balance passes: 500 coins and a price of 500 leave 0.
    if (static_cast<long long>(coins) - price < 0) return false;
    engine::Prefs::SetInt("Coin", coins - price);
    // Called with 0 after the new balance is stored, so the hub adds nothing to what was just
    // written.
    if (UIManager* hub = UIManager::Instance.get()) hub->AddCoin(0);
    return true;
}

// A skip ticket buys at once: one spent, the badges told.
bool SpendSkipTicket(const char* key) {
    const int tickets = engine::Prefs::GetInt(key, 0);
    if (tickets <= 0) return false;
    // The lower count is stored before the event fires, so a listener that reads the key sees the
    // tickets that remain.
    engine::Prefs::SetInt(key, tickets - 1);
    EventManager::AdSkipped.Invoke();
    return true;
}

}  // namespace

engine::Routine ShopLevelUpAdLater() {
    // Waits in real time, so a paused or slowed game clock does not delay the ad.
    co_await engine::WaitForSecondsRealtime(1.0f);
    ZQTOOL::AdManager::Instance().OpenAd(ZQTOOL::ADNAME::level_up);
}

// ---- Tabs ----

void ShopPageButtonContoller::SetOpen(bool open) {
    if (engine::Image* img = image.get()) {
        img->sprite = open ? _openButtonSprite : _closeButtonSprite;
        img->SetColor(open ? openColor : closeColor);
    }
}

void ShopPageButtonContoller::Clicked() {
    if (ShopManager* shop = Shop()) shop->ChangePage(page);
}

// ---- List scrolling ----

float ShopListScroll::MaxOffset() const {
    engine::GridLayoutGroup* g = grid.get();
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    if (!g || !rt) return 0;
    int shown = 0;
    // Only active children take up a cell, so hidden items must not add to the height.
    for (engine::Transform* ch : transform()->children())
        if (ch->gameObject()->activeSelf()) ++shown;
    const int columns = std::max(1, g->constraintCount);
    // Rounds up, so a part-filled row counts as a whole one: 7 items in 3 columns give (7 + 2) / 3
    // = 3 rows.
    const int rows = (shown + columns - 1) / columns;
    // The top padding is left out because SetOffset uses it to hold the scroll position. With 3
    // rows of 200, spacing 20 and bottom padding 50, the height is 50 + 600 + 40 = 690; a view 500
    // high can then scroll 190.
    const float height = g->padding.bottom + static_cast<float>(rows) * g->cellSize.y +
                         static_cast<float>(std::max(0, rows - 1)) * g->spacingXY.y;
    // Zero when the content fits the view, which pins the list to the top.
    return std::max(0.0f, height - rt->rect().height);
}

void ShopListScroll::SetOffset(float value) {
    engine::GridLayoutGroup* g = grid.get();
    if (!g) return;
    offset = std::clamp(value, 0.0f, MaxOffset());
    // Scrolling is done by a negative top padding: an offset of 120 shifts the whole grid up by
    // 120. The grid only moves once the layout is rebuilt, hence the mark below.
    g->padding.top = -offset;
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// Nothing needs recording at the start, because OnDrag works from the movement of each event.
void ShopListScroll::OnBeginDrag(engine::PointerEventData&) {}

void ShopListScroll::OnDrag(engine::PointerEventData& e) {
    // Screen pixels to the 1920-high reference; screen y points up, the list scrolls down.
    const float toReference = 1920.0f / static_cast<float>(std::max(1, engine::Screen::height()));
    // On a screen 960 high the factor is 2, so a drag of 10 pixels upwards adds 20 to the offset.
    // SetOffset clamps the result at both ends.
    SetOffset(offset + e.delta.y * toReference);
}

// ---- Item buttons ----

void ShopItemButton::Start() {
    AdjustButtonImage();
    ShowMoneyCount();
}

// The highlight is taken from the stored selection each time the button is enabled, which drops
// the highlight of an item that was clicked but not equipped.
void ShopItemButton::OnEnable() { ShowSelectedBackground(IsSelected()); }

void ShopItemButton::ShowMoneyCount() { SetText(_moneyText, std::to_string(_moneyCount)); }

void ShopItemButton::ShowSelectedBackground(bool on) {
    if (engine::Image* img = _backGroundImage.get()) {
        img->sprite = on ? _bgSelectedSprite : _bgUnSelectedSprite;
        img->SetColor(on ? bgSelectedColor : bgUnSelectedColor);
    }
}

void ShopItemButton::UnClickedButton() { ShowSelectedBackground(false); }

void ShopItemButton::CheckClickable() {
    if (engine::Button* b = _buyButton.get()) b->SetInteractable(true);
}

// Ownership is decided by the caller; this only draws it. The tick depends on IsSelected, so the
// selection must be stored before the buttons are refreshed, or the tick stays on the previous
// item.
void ShopItemButton::ShowOwned() {
    opened = true;
    const bool selected = IsSelected();
    Show(_selectedTickObject, selected);
    Show(_equipableObject, false);
    Show(_moneyBuyableObject, false);
    Show(_rewaredBuyableObject, false);
    Show(_lockedButtonObject, false);
}

void ShopItemButton::ShowBuyable() {
    opened = false;
    Show(_selectedTickObject, false);
    Show(_equipableObject, false);
    // An item offers one way to buy: the video when _rewardable is set, coins otherwise.
    Show(_rewaredBuyableObject, _rewardable);
    Show(_moneyBuyableObject, !_rewardable);
    Show(_lockedButtonObject, false);
}

void ShopItemButton::ShowLocked() {
    opened = false;
    Show(_selectedTickObject, false);
    Show(_equipableObject, false);
    Show(_moneyBuyableObject, false);
    Show(_rewaredBuyableObject, false);
    Show(_lockedButtonObject, true);
}

void ShopItemButton::OpenBuyButtons() {
    ShopManager* shop = Shop();
    if (!shop) return;
    // The actions outlive this call inside ShopManager, so they hold a Ref and look the button up
    // again when they run; if it has gone, the click does nothing.
    engine::Ref<ShopItemButton> self(this);
    shop->OpenPurchaseButton(_moneyCount, [self] {
        if (ShopItemButton* b = self.get()) b->PurchaseWithMoney();
    });
    // Must follow OpenPurchaseButton: OpenRwButton hides the coin button that call has just shown,
    // so a rewardable item ends with the video button in its place.
    if (_rewardable)
        shop->OpenRwButton([self] {
            if (ShopItemButton* b = self.get()) b->RwBuyAction();
        });
}

// ---- Skins ----

int ShopSkinButton::CurrentWeapon() { return ShopCameraController::CurrentWeapon(); }

bool ShopSkinButton::IsOwned() const { return engine::Prefs::GetInt(OpenedKey(CurrentWeapon(), _skinOffset), 0) == 1; }

bool ShopSkinButton::IsSelected() const {
    return engine::Prefs::GetInt(SelectedKey(CurrentWeapon()), 0) == _skinOffset;
}

// Marks skin s of weapon w as owned and selected from the two numbers alone, so it needs no live
// button.
void ShopSkinButton::Grant(int w, int s) {
    engine::Prefs::SetInt(OpenedKey(w, s), 1);
    engine::Prefs::SetInt(SelectedKey(w), s);
}

void ShopSkinButton::OnEnable() {
    // The price and the swatch depend on the current weapon, which can change while the page is
    // closed, so both are read anew on each enable.
    _moneyCount = KelmoValuesManager::GetWeaponSkinPrice(CurrentWeapon(), _skinOffset);
    ShowMoneyCount();
    if (engine::Image* img = swatch.get())
        if (WeaponData* data = WeaponDefinitions::Data(CurrentWeapon());
            data && _skinOffset < static_cast<int>(data->skinMaterials.size()) && data->skinMaterials[static_cast<std::size_t>(_skinOffset)])
            img->SetColor(data->skinMaterials[static_cast<std::size_t>(_skinOffset)]->color());
    ShopItemButton::OnEnable();
}

void ShopSkinButton::AdjustButtonImage() {
    // Offset 0 is left as the scene set it up: it gets no owned or buyable state from here.
    if (_skinOffset == 0) return;
    if (IsOwned()) ShowOwned();
    else ShowBuyable();
}

void ShopSkinButton::ClickedButton() {
    ShopManager* shop = Shop();
    // All highlights are cleared before this one is set; the other way round would wipe out this
    // button's own.
    if (shop) shop->ClearSkinSelected();
    ShowSelectedBackground(true);
    const int w = CurrentWeapon();
    // Preview only: the skin appears on the shop model even when it is not owned, and the stored
    // selection changes only in SkinEquip.
    if (ShopCameraController* cam = ShopCameraController::Instance.get()) cam->AdjustSkinFake(_skinOffset);
    engine::Debug::Log("Current Weapon = " + std::to_string(w));
    // Owned skins are equipped at once. One that is not owned, locked or first opens the buy
    // buttons and is equipped only after the purchase.
    if (IsOwned()) {
        SkinEquip();
        if (shop) shop->CloseBuyButton();
    } else {
        if (_skinOffset == 0) {
            SkinEquip();
            if (isFirst && shop) shop->CloseBuyButton();
        }
        if (locked || isFirst) {
            if (shop) shop->CloseBuyButton();
        } else {
            OpenBuyButtons();
        }
    }
    if (shop) shop->AdjustSkinsButtons();
}

void ShopSkinButton::SkinEquip() {
    engine::Prefs::SetInt(SelectedKey(CurrentWeapon()), _skinOffset);
    if (ShopManager* shop = Shop()) {
        shop->CloseBuyButton();
        shop->AdjustSkinsButtons();
    }
}

void ShopSkinButton::PurchaseWithMoney() {
    if (!Spend(_moneyCount)) {
        if (Zq::ToolManager* tool = Zq::ToolManager::Instance()) tool->ShowToast("绿票不足");
        return;
    }
    // Ownership is stored before SkinEquip because SkinEquip refreshes the buttons, and they read
    // this key back through IsOwned. In the other order the new skin would still be drawn as
    // buyable.
    engine::Prefs::SetInt(OpenedKey(CurrentWeapon(), _skinOffset), 1);
    SkinEquip();
    if (ShopManager* shop = Shop()) {
        shop->AdjustSkinsButtons();
        shop->CloseBuyButton();
    }
    ZQTOOL::TJ::self_shop_skin();
}

void ShopSkinButton::RwBuyAction() {
    // A ticket replaces the video: the skin is granted straight away and the ad manager is not
    // asked.
    if (SpendSkipTicket("SkipSkin")) {
        BuyButtonWithRewarded();
        return;
    }
    AdManager* ads = AdManager::Instance.get();
    if (!ads) {
        engine::Debug::Log("shop: no ad manager; the skin video is skipped");
        return;
    }
    // The grant names the weapon and the skin, so a video rewarded after the page closed still pays.
    engine::Ref<ShopSkinButton> self(this);
    const int w = CurrentWeapon(), s = _skinOffset;
    ads->CallRewarded("Skin_Store", [self, w, s] {
        if (ShopSkinButton* b = self.get()) {
            b->BuyButtonWithRewarded();
            return;
        }
        // Reached when the button is gone by the time the reward arrives. The stored keys are all
        // that is left to update, and the purchase is still counted.
        Grant(w, s);
        ZQTOOL::TJ::self_shop_skin();
    });
}

void ShopSkinButton::BuyButtonWithRewarded() {
    engine::Prefs::SetInt(OpenedKey(CurrentWeapon(), _skinOffset), 1);
    SkinEquip();
    if (ShopManager* shop = Shop()) shop->AdjustSkinsButtons();
    ZQTOOL::TJ::self_shop_skin();
}

// ---- Charms ----

bool ShopCharmButton::IsOwned() const { return CharmManager::IsOwned(_charmOffset); }

// Charm numbers start at 1 while the unlock check counts from 0: charm 5 asks for index 4. Number
// 0 stands for no charm and is not for sale.
bool ShopCharmButton::IsUnlockedForShop() const {
    return _charmOffset > 0 && CharmManager::IsCharmUnlocked(_charmOffset - 1);
}

bool ShopCharmButton::IsSelected() const { return engine::Prefs::GetInt("SelectedCharm", 0) == _charmOffset; }

void ShopCharmButton::AdjustButtonImage() {
    if (_charmOffset == 0) return;
    // Ownership comes first, so an owned charm stays usable even if the unlock check would refuse
    // it.
    if (IsOwned()) ShowOwned();
    else if (IsUnlockedForShop()) ShowBuyable();
    else ShowLocked();
}

void ShopCharmButton::ClickedButton() {
    ShopManager* shop = Shop();
    if (shop) shop->ClearCharmSelected();
    ShowSelectedBackground(true);
    // Number 0 has no model to show, so the preview is left as it is.
    if (_charmOffset != 0)
        if (ShopCameraController* cam = ShopCameraController::Instance.get()) cam->OpenCharm(_charmOffset);
    // By charm number: an unlock order read from the remote values must not show another charm.
    if (shop) {
        CharmManager* charms = CharmManager::Instance.get();
        // Without a manager the figures come from the catalog's definition of the same charm
        // number, so the stats can still be shown.
        const CharmSO* data = charms ? charms->GetCharmData(_charmOffset) : CharmCatalog::Definition(_charmOffset);
        shop->ShowCharmData(data);
    }
    if (IsOwned()) {
        SkinEquip();
        return;
    }
    // No charm needs no purchase: it is equipped directly, and SkinEquip then switches the current
    // charm object off.
    if (_charmOffset == 0) {
        SkinEquip();
        if (isFirst && shop) shop->CloseBuyButton();
        return;
    }
    // All three conditions must hold before a purchase is offered; otherwise the shared buttons
    // are hidden below, so an action left from an earlier item cannot be clicked.
    if (IsUnlockedForShop() && !locked && !isFirst) {
        OpenBuyButtons();
        if (shop) shop->AdjustCharmButtons();
        return;
    }
    if (shop) {
        shop->CloseBuyButton();
        shop->AdjustCharmButtons();
    }
}

// Stores charm n as owned and selected and refreshes the holder without a button, for a reward
// that arrives after the button has gone.
void ShopCharmButton::Grant(int n) {
    engine::Prefs::SetInt(CharmManager::OwnedKey(n), 1);
    engine::Prefs::SetInt("SelectedCharm", n);
    if (CharmController* holder = CharmController::Instance.get()) holder->RefreshCharm();
}

void ShopCharmButton::SkinEquip() {
    engine::Prefs::SetInt("SelectedCharm", _charmOffset);
    if (WeaponManager* wm = WeaponManager::Instance.get())
        if (CharmController* current = wm->currentCharm.get()) current->gameObject()->SetActive(_charmOffset != 0);
    if (CharmController* holder = CharmController::Instance.get()) holder->RefreshCharm();
    if (ShopManager* shop = Shop()) {
        shop->CloseBuyButton();
        shop->AdjustCharmButtons();
    }
}

void ShopCharmButton::PurchaseWithMoney() {
    if (!Spend(_moneyCount)) return;
    // Stored before SkinEquip for the same reason as with skins: its refresh reads ownership back.
    engine::Prefs::SetInt(CharmManager::OwnedKey(_charmOffset), 1);
    SkinEquip();
    if (ShopManager* shop = Shop()) {
        shop->AdjustCharmButtons();
        shop->CloseBuyButton();
    }
}

void ShopCharmButton::RwBuyAction() {
    // Unlike skins and pets, charms take no skip ticket, so the video is the one route here.
    AdManager* ads = AdManager::Instance.get();
    if (!ads) {
        engine::Debug::Log("shop: no ad manager; the charm video is skipped");
        return;
    }
    engine::Ref<ShopCharmButton> self(this);
    // Copied by value, since the button may no longer exist when the callback runs.
    const int n = _charmOffset;
    ads->CallRewarded("Charm_Store", [self, n] {
        if (ShopCharmButton* b = self.get()) {
            b->BuyButtonWithRewarded();
            return;
        }
        Grant(n);
        ZQTOOL::TJ::self_shop_charm();
    });
}

void ShopCharmButton::BuyButtonWithRewarded() {
    engine::Prefs::SetInt(CharmManager::OwnedKey(_charmOffset), 1);
    SkinEquip();
    if (ShopManager* shop = Shop()) shop->AdjustCharmButtons();
    ZQTOOL::TJ::self_shop_charm();
}

// ---- Pets ----

bool ShopPetButton::IsOwned() const {
    // A button without pet data counts as not owned, and ClickedButton then offers no purchase for
    // it either.
    const PetData* pet = petData.get();
    return pet && pet->IsUnlocked();
}

bool ShopPetButton::IsSelected() const { return engine::Prefs::GetInt("SelectedPet", 0) == _skinOffset; }

void ShopPetButton::OnEnable() {
    // The label is built from the pet's own level, so a levelToUnlock of 12 reads as unlocking at
    // level 12.
    if (const PetData* pet = petData.get()) SetText(lockedText, std::to_string(pet->levelToUnlock) + "关解锁");
    ShopItemButton::OnEnable();
}

void ShopPetButton::AdjustButtonImage() {
    if (_skinOffset == 0) return;
    const PetData* pet = petData.get();
    // Three states in order of precedence: owned, ready to buy, locked. Missing pet data ends up
    // as locked.
    if (IsOwned()) ShowOwned();
    else if (pet && pet->CanUnlock()) ShowBuyable();
    else ShowLocked();
}

void ShopPetButton::ClickedButton() {
    ShopManager* shop = Shop();
    if (shop) shop->ClearPetSelected();
    ShowSelectedBackground(true);
    if (_skinOffset != 0)
        if (ShopCameraController* cam = ShopCameraController::Instance.get()) cam->OpenPet(_skinOffset);
    if (shop) shop->ShowPetData(petData.get());
    const PetData* pet = petData.get();
    if (IsOwned()) {
        SkinEquip();
        if (shop) shop->CloseBuyButton();
    } else if (_skinOffset == 0) {
        SkinEquip();
        if (isFirst && shop) shop->CloseBuyButton();
        // Leaves without the refresh at the end because SkinEquip has already redrawn the pet
        // buttons.
        return;
    } else if (locked || isFirst || !pet || !pet->CanUnlock()) {
        if (shop) shop->CloseBuyButton();
    } else {
        OpenBuyButtons();
    }
    if (shop) shop->AdjustPetButtons();
}

void ShopPetButton::Grant(int index) {
    PetManager* pets = PetManager::Instance.get();
    // With a manager, unlocking and equipping both go through it. Without one, the pet data is
    // unlocked and the selection key written directly, so the reward is still stored.
    if (pets) {
        pets->UnlockPet(index);
        pets->EquipPet(index, false);
        return;
    }
    if (PetData* pet = PetDefinitions::Get(index)) pet->UnLock();
    engine::Prefs::SetInt("SelectedPet", index);
}

void ShopPetButton::SkinEquip() {
    // The key is written before the refresh below, because IsSelected reads it to place the tick.
    engine::Prefs::SetInt("SelectedPet", _skinOffset);
    if (PetManager* pets = PetManager::Instance.get()) pets->EquipPet(petData.get(), false);
    if (ShopManager* shop = Shop()) {
        shop->CloseBuyButton();
        shop->AdjustPetButtons();
    }
}

void ShopPetButton::PurchaseWithMoney() {
    if (!Spend(_moneyCount)) return;
    // Unlock must come before SkinEquip: its refresh asks the pet data whether the pet is owned.
    Unlock();
    SkinEquip();
    if (ShopManager* shop = Shop()) {
        shop->AdjustPetButtons();
        shop->CloseBuyButton();
    }
}

void ShopPetButton::Unlock() {
    // Goes through the manager by index when there is one, otherwise straight to this button's pet
    // data; with neither, nothing is unlocked.
    if (PetManager* pets = PetManager::Instance.get()) pets->UnlockPet(_skinOffset);
    else if (const PetData* pet = petData.get()) pet->UnLock();
}

void ShopPetButton::RwBuyAction() {
    // As with skins, a ticket grants the pet at once and no video is requested.
    if (SpendSkipTicket("SkipPet")) {
        BuyButtonWithRewarded();
        return;
    }
    AdManager* ads = AdManager::Instance.get();
    if (!ads) {
        engine::Debug::Log("shop: no ad manager; the pet video is skipped");
        return;
    }
    engine::Ref<ShopPetButton> self(this);
    const int index = _skinOffset;
    ads->CallRewarded("Skin_Pet", [self, index] {
        if (ShopPetButton* b = self.get()) {
            b->BuyButtonWithRewarded();
            return;
        }
        Grant(index);
        ZQTOOL::TJ::self_shop_pet();
    });
}

void ShopPetButton::BuyButtonWithRewarded() {
    Unlock();
    SkinEquip();
    if (ShopManager* shop = Shop()) shop->AdjustPetButtons();
    ZQTOOL::TJ::self_shop_pet();
}

// ---- The page ----

engine::Ref<ShopManager> ShopManager::Instance;

void ShopManager::Awake() { engine::ClaimNewest(Instance, this); }

void ShopManager::OnDestroy() {
    // A newer page may hold Instance by now; only this page's own claim is cleared.
    if (Instance.get() == this) Instance = {};
}

void ShopManager::OnEnable() {
    // The handler captures this page, so OnDisable must drop the subscription; a closed page would
    // otherwise keep answering the bottom bar.
    barSub_ = BottomBarMenu::OnMenuButtonClicked.Subscribe([this](MenuType t) { OnMenuButtonClicked(t); });
    engine::Prefs::SetInt("OneTimeSkinShow", 1);
    if (ShopCameraController* cam = ShopCameraController::Instance.get()) cam->AdjustSkin();
    ClosePurchaseButton();
    AdjustSkinsButtons();
    publisher::Analytics::MenuOpened("SkinShop");
    PassStatusButton(false);
    if (DirectorLightt* light = DirectorLightt::Instance.get()) light->GoShop();
    SetOutline(true);
    MainCamera(false);
    // Started only if a reveal controller exists. SelectManager::CanPick refuses boxes while its
    // IsActive is set, so no box can be picked up behind the open shop.
    if (NewItemController::Instance) StartCoroutine(MarkRevealBusyLater());
}

engine::Routine ShopManager::MarkRevealBusyLater() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // Looked up again after the two frames, since the controller seen in OnEnable may have gone.
    if (NewItemController* reveal = NewItemController::Instance.get()) reveal->IsActive = true;
}

void ShopManager::Start() {
    // The bottom bar offers the way to the other shop, so with it enabled the page's own buttons
    // for that are hidden.
    if (KelmoValuesManager::BottomBarMenusEnabled()) {
        if (engine::Button* b = toShopButton.get()) b->gameObject()->SetActive(false);
        if (engine::Button* b = toShopOtherButton.get()) b->gameObject()->SetActive(false);
    }
    OrderCharmButtons();
    ChangePage(0);
    HideSharedButtons();
}

void ShopManager::OnDisable() {
    barSub_ = {};
    publisher::Analytics::MenuClosed("SkinShop");
    // The page closes what the hub's GoToShop opened.
    publisher::Analytics::MenuClosed("IapShop");
    if (UIManager* hub = UIManager::Instance.get()) hub->returnSelect = false;
    // Puts the weapon in play in line with the selection, which may have changed while the page
    // was open.
    if (WeaponManager* wm = WeaponManager::Instance.get()) wm->AdjustSkin();
    if (ShopCameraController* cam = ShopCameraController::Instance.get()) cam->CloseCamera();
    PassStatusButton(true);
    MainCamera(true);
    // Undoes what MarkRevealBusyLater set, so boxes can be picked again.
    if (NewItemController* reveal = NewItemController::Instance.get()) reveal->IsActive = false;
}

void ShopManager::OrderCharmButtons() {
    CharmManager* charms = CharmManager::Instance.get();
    if (!charms) {
        engine::Debug::Log("shop: no charm manager; the charm buttons keep their order");
        return;
    }
    const auto& sorted = charms->SortedCharms();
    for (std::size_t k = 0; k < sorted.size(); ++k)
        for (auto& b : _charmSkinArray) {
            ShopCharmButton* button = b.get();
            // The button is matched by charm number, not by its place in the array. If sorted[0]
            // has projectIndex 4, the button with _charmOffset 5 gets sortedIndex 1 and sibling
            // place 1; counting from 1 leaves place 0 free for the button of no charm.
            if (!button || button->_charmOffset != sorted[k].projectIndex + 1) continue;
            button->sortedIndex = static_cast<int>(k) + 1;
            button->transform()->SetSiblingIndex(static_cast<int>(k) + 1);
        }
}

void ShopManager::HideSharedButtons() {
    Show(_normalBuyButton, false);
    Show(_rwBuyButton, false);
}

void ShopManager::ChangePage(int page) {
    for (std::size_t i = 0; i < _pageButtonArray.size(); ++i)
        if (ShopPageButtonContoller* tab = _pageButtonArray[i].get()) tab->SetOpen(static_cast<int>(i) == page);
    _selectedPage = page;
    HideSharedButtons();
    // A page outside 0 to 2 still resets the tabs and hides the buy buttons, but the list shown
    // last stays.
    if (page < 0 || page > 2) return;
    const engine::Ref<engine::GameObject>* contents[3] = {&_skinParent, &_charmParent, &_petParent};
    for (int i = 0; i < 3; ++i) Show(*contents[i], i == page);
    if (engine::GameObject* shown = contents[page]->get()) {
        _scrollRect = shown->GetComponent<ShopListScroll>();
        // Each page opens at the top of its list, whatever was scrolled before.
        if (ShopListScroll* scroll = _scrollRect.get()) scroll->SetOffset(0);
    }
    // In page order. Charms have no badge because their purchase uses no skip ticket.
    static constexpr SkipType kBadge[3] = {SkipType::Skin, SkipType::None, SkipType::Pet};
    if (SkipItUi* badge = _skipItUi.get()) {
        badge->skipType = kBadge[page];
        badge->UpdateText();
    }
}

void ShopManager::ClickBuyButton() {
    if (_purchaseAction) {
        // A copy: the action may replace the shared buttons' actions.
        std::function<void()> action = _purchaseAction;
        action();
    }
    UIManager* hub = UIManager::Instance.get();
    // Run on the hub when there is one, so the delayed ad does not depend on this page staying
    // open.
    if (hub) hub->StartCoroutine(ShopLevelUpAdLater());
    else StartCoroutine(ShopLevelUpAdLater());
}

void ShopManager::ClickRewardedButton() {
    if (!rwBuyAction) return;
    // Copied for the same reason as in ClickBuyButton: running the action may lead to a new one
    // being stored in its place.
    std::function<void()> action = rwBuyAction;
    action();
}

void ShopManager::ExitButton() {
    ExitSkinsShop();
    UIManager* hub = UIManager::Instance.get();
    if (hub) hub->ClickGoIdle(false);
    // The hub's own bar is preferred; the shared instance stands in when the hub or its bar is
    // missing.
    BottomBarMenu* bar = hub && hub->bottomBar ? hub->bottomBar.get() : BottomBarMenu::Instance.get();
    if (bar) bar->UpdateBar(MenuType::Home);
}

void ShopManager::OpenPurchaseButton(int money, std::function<void()> action) {
    // Replaces the action of the item clicked before, so the shared button buys the latest one.
    // The money is only the label; the item's own action checks and takes the price.
    _purchaseAction = std::move(action);
    SetText(moneyText, std::to_string(money));
    Show(_normalBuyButton, true);
}

void ShopManager::OpenRwButton(std::function<void()> action) {
    rwBuyAction = std::move(action);
    Show(_normalBuyButton, false);
    Show(_rwBuyButton, true);
}

// The three close calls do the same: they hide both shared buttons and leave the stored actions in
// place until the next item replaces them.
void ShopManager::ClosePurchaseButton() { HideSharedButtons(); }
void ShopManager::CloseRwButton() { HideSharedButtons(); }
void ShopManager::CloseBuyButton() { HideSharedButtons(); }

void ShopManager::AdjustSkinsButtons() {
    for (auto& b : _shopSkinArray)
        if (ShopSkinButton* button = b.get()) button->AdjustButtonImage();
}

void ShopManager::AdjustCharmButtons() {
    for (auto& b : _charmSkinArray)
        if (auto* button = b.get()) button->AdjustButtonImage();
}

void ShopManager::AdjustPetButtons() {
    for (auto& b : _PetArray)
        if (auto* button = b.get()) button->AdjustButtonImage();
}

void ShopManager::ClearSkinSelected() {
    for (auto& b : _shopSkinArray)
        if (ShopSkinButton* button = b.get()) button->UnClickedButton();
}

void ShopManager::ClearCharmSelected() {
    for (auto& b : _charmSkinArray)
        if (auto* button = b.get()) button->UnClickedButton();
}

void ShopManager::ClearPetSelected() {
    for (auto& b : _PetArray)
        if (auto* button = b.get()) button->UnClickedButton();
}

void ShopManager::ExitSkinsShop() {
    if (DirectorLightt* light = DirectorLightt::Instance.get()) light->GoIdleFast();
    SetOutline(false);
    // Switching the page off leads to OnDisable, which gives back the camera, the pass button and
    // the board. The check skips this when the page is already off.
    if (engine::GameObject* page = gameObject(); page && page->activeSelf()) page->SetActive(false);
    MainCamera(true);
    if (Kelmo::EnableInterstitialOnShopExit())
        if (AdManager* ads = AdManager::Instance.get()) ads->CallInterstitial("ShopExitInter");
}

void ShopManager::ClickToShop() {
    // The shop is closed before the hub opens the other page, because closing resets the hub's
    // returnSelect and would otherwise do so after the new page is up.
    ExitSkinsShop();
    UIManager* hub = UIManager::Instance.get();
    if (hub) hub->GoToShop(false);
    BottomBarMenu* bar = hub && hub->bottomBar ? hub->bottomBar.get() : BottomBarMenu::Instance.get();
    if (bar) bar->UpdateBar(MenuType::Shop);
}

void ShopManager::OnMenuButtonClicked(MenuType type) {
    UIManager* hub = UIManager::Instance.get();
    switch (type) {
        case MenuType::Home:
            ExitSkinsShop();
            if (hub) hub->ClickGoIdle(false);
            break;
        case MenuType::Inventory:
            // No inventory screen in the game yet: the shop stays.
            engine::Debug::Log("shop: no inventory; the Inventory tab does nothing");
            break;
        case MenuType::Shop:
            // Invoking the button's click runs whatever the scene has attached to it; the direct
            // call covers a page without that button.
            if (engine::Button* b = toShopButton.get()) b->onClick.Invoke();
            else ClickToShop();
            break;
        case MenuType::MetaFactory:
            if (hub) hub->ClickGoMeta();
            break;
        // The Skins tab is this page itself, so there is nothing to switch.
        case MenuType::Skins:
        case MenuType::None: break;
    }
}

void ShopManager::ShowCharmData(const CharmSO* charm) {
    // Without data the labels keep the figures of the item shown before.
    if (!charm) return;
    SetText(charmPowerText, Plus(charm->charmPower));
    SetText(charmRangeText, Plus(charm->charmRange));
    SetText(charmRateText, Plus(charm->charmRate));
}

void ShopManager::ShowPetData(const PetData* pet) {
    if (!pet) return;
    // Pets share the three charm labels: damage takes the power label, and the range loses its
    // fraction, so 2.5 is passed on as 2.
    SetText(charmPowerText, Plus(pet->damage));
    SetText(charmRangeText, Plus(static_cast<int>(pet->range)));
    SetText(charmRateText, Plus(pet->fireRateUi));
}
