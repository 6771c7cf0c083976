#pragma once
// The cosmetic shop: a home-screen page with three tabs (the current weapon's skins, the charms,
// the pets). Each item is a button; the item shows in the preview camera, is equipped once owned,
// and is bought for coins or, when rewardable, for a video or a skip ticket. ShopManager owns the
// page, the shared buy buttons and the stat texts.
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "frame/BottomBarMenu.h"
#include "weapons/PetData.h"

namespace engine {
class Button;
class Image;
class Text;
class GridLayoutGroup;
}  // namespace engine
class SkipItUi;
class CharmSO;
class ShopManager;

// One tab button.
class ShopPageButtonContoller : public engine::Component {
public:
    int page = 0;
    engine::Ref<engine::Image> image;
    std::string _openButtonSprite, _closeButtonSprite;
    engine::Color openColor{0.95f, 0.6f, 0.15f, 1}, closeColor{0.25f, 0.3f, 0.45f, 1};

    void SetOpen(bool open);
    void Clicked();
};

// Vertical scrolling of one item list: the list keeps its rect (and its mask) and its grid starts
// lower or higher by the scroll offset.
class ShopListScroll : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler {
public:
    engine::Ref<engine::GridLayoutGroup> grid;
    float offset = 0;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    // How far the rows reach below the list's rect (0 when they fit).
    float MaxOffset() const;
    void SetOffset(float value);
};

// What the three kinds of item button share.
class ShopItemButton : public engine::Component {
public:
    engine::Ref<engine::Image> _backGroundImage;
    std::string _bgSelectedSprite, _bgUnSelectedSprite;
    engine::Color bgSelectedColor{0.95f, 0.75f, 0.2f, 1}, bgUnSelectedColor{0.2f, 0.25f, 0.38f, 1};
    engine::Ref<engine::GameObject> _selectedTickObject, _equipableObject, _moneyBuyableObject, _rewaredBuyableObject,
        _lockedButtonObject;
    bool locked = false;
    bool _rewardable = false;
    engine::Ref<engine::Text> _moneyText;
    int _moneyCount = 0;
    engine::Ref<engine::Button> _buyButton;
    bool opened = false;
    bool isFirst = false;

    void Start() override;
    void OnEnable() override;

    virtual void ClickedButton() = 0;
    virtual void AdjustButtonImage() = 0;
    virtual void SkinEquip() = 0;
    virtual void PurchaseWithMoney() = 0;
    virtual void RwBuyAction() = 0;
    virtual void BuyButtonWithRewarded() = 0;
    virtual bool IsSelected() const = 0;
    virtual int ItemNumber() const = 0;

    void UnClickedButton();
    void ShowSelectedBackground(bool on);
    void CheckClickable();
    void NormalBuyAction() {}

protected:
    // The state objects of an item that can be bought: the video object for a rewardable one,
    // else the coin object.
    void ShowBuyable();
    void ShowOwned();
    void ShowLocked();
    void ShowMoneyCount();
    // Opens the shared buttons for this item: coins, and the video in its place when rewardable.
    void OpenBuyButtons();
};

class ShopSkinButton : public ShopItemButton {
public:
    int _skinOffset = 0;
    int _skinLevel = 0;
    // Takes the colour of the current weapon's skin.
    engine::Ref<engine::Image> swatch;

    // The keys of skin s of weapon w.
    static std::string OpenedKey(int w, int s) { return std::to_string(w) + "skin" + std::to_string(s) + "opened"; }
    static std::string SelectedKey(int w) { return std::to_string(w) + "SelectedSkin"; }
    static int CurrentWeapon();
    // Owns skin s of weapon w and equips it; what a late video still pays.
    static void Grant(int w, int s);

    void OnEnable() override;
    void ClickedButton() override;
    void AdjustButtonImage() override;
    void SkinEquip() override;
    void PurchaseWithMoney() override;
    void RwBuyAction() override;
    void BuyButtonWithRewarded() override;
    bool IsSelected() const override;
    int ItemNumber() const override { return _skinOffset; }
    bool IsOwned() const;
};

class ShopCharmButton : public ShopItemButton {
public:
    // Project index + 1; 0 for no charm.
    int _charmOffset = 0;
    int _charmLevel = 0;
    // Position in the unlock order + 1.
    int sortedIndex = 0;
    engine::Ref<engine::Image> icon;

    // Owns charm n and equips it; what a late video still pays.
    static void Grant(int n);

    void ClickedButton() override;
    void AdjustButtonImage() override;
    void SkinEquip() override;
    void PurchaseWithMoney() override;
    void RwBuyAction() override;
    void BuyButtonWithRewarded() override;
    bool IsSelected() const override;
    int ItemNumber() const override { return _charmOffset; }
    bool IsOwned() const;
    bool IsUnlockedForShop() const;
};

class ShopPetButton : public ShopItemButton {
public:
    // The pet's index in the pet list.
    int _skinOffset = 0;
    engine::Ref<PetData> petData;
    engine::Ref<engine::Text> lockedText;

    // Owns pet index and equips it; what a late video still pays.
    static void Grant(int index);

    void OnEnable() override;
    void ClickedButton() override;
    void AdjustButtonImage() override;
    void SkinEquip() override;
    void PurchaseWithMoney() override;
    void RwBuyAction() override;
    void BuyButtonWithRewarded() override;
    bool IsSelected() const override;
    int ItemNumber() const override { return _skinOffset; }
    bool IsOwned() const;

private:
    void Unlock();
};

class ShopManager : public engine::Component {
public:
    static engine::Ref<ShopManager> Instance;

    std::vector<engine::Ref<ShopPageButtonContoller>> _pageButtonArray;
    std::vector<engine::Ref<ShopSkinButton>> _shopSkinArray;
    std::vector<engine::Ref<ShopCharmButton>> _charmSkinArray;
    std::vector<engine::Ref<ShopPetButton>> _PetArray;
    engine::Ref<engine::Text> charmPowerText, charmRateText, charmRangeText;
    engine::Ref<engine::GameObject> _normalBuyButton, _rwBuyButton;
    engine::Ref<engine::Text> moneyText;
    std::function<void()> _purchaseAction, rwBuyAction;
    int _selectedPage = 0;
    engine::Ref<ShopListScroll> _scrollRect;
    engine::Ref<engine::GameObject> _skinParent, _charmParent, _petParent;
    engine::Ref<SkipItUi> _skipItUi;
    engine::Ref<engine::Button> toShopButton, toShopOtherButton;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ChangePage(int page);
    void ClickBuyButton();
    void ClickRewardedButton();
    void ExitButton();
    void OpenPurchaseButton(int money, std::function<void()> action);
    void OpenRwButton(std::function<void()> action);
    void ClosePurchaseButton();
    void CloseRwButton();
    void CloseBuyButton();
    void AdjustSkinsButtons();
    void AdjustCharmButtons();
    void AdjustPetButtons();
    void ClearSkinSelected();
    void ClearCharmSelected();
    void ClearPetSelected();
    void ShowCharmData(const CharmSO* charm);
    void ShowPetData(const PetData* pet);
    void ExitSkinsShop();
    void OnMenuButtonClicked(MenuType type);
    // This page's "SHOP" button: the skins page closes and the shop screen opens.
    void ClickToShop();

    // The stat line's texts.
    static std::string Plus(int value) { return "+" + std::to_string(value); }

    // Each charm button at its place in the unlock order (after the "none" button).
    void OrderCharmButtons();

private:
    void HideSharedButtons();
    engine::Routine MarkRevealBusyLater();

    engine::Subscription barSub_;
};

// The platform slot level_up, 1 s of real time later; started on the hub so that closing the page
// does not cancel it.
engine::Routine ShopLevelUpAdLater();
