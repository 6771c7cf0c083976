#pragma once
// The rewarded-video shop screen: tab pages of item panels, each panel asking for videos on its
// item's own slot until the item is earned; the tiles inside a panel; the bobbing bundle pictures.
#include <string>
#include <vector>

#include "engine/Curves.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "frame/BottomBarMenu.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class PurchasableItemSO;

// One tile: the item's picture, name and amount.
class ProductPanel : public engine::Component {
public:
    PurchasableItemSO* _item = nullptr;
    engine::Ref<engine::Image> iAPImage;
    engine::Ref<engine::Text> iApNameText, iApCountAmountText;
    bool skipRefresh = false;

    void SetItem(PurchasableItemSO* item);
    void Refresh();
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription languageSub_;
};

// One item panel with its buy button.
class IAPUiPanel : public engine::Component {
public:
    static constexpr const char* kObtainedText = "已购买";

    engine::Ref<engine::GameObject> parentGroup;
    std::vector<engine::Ref<ProductPanel>> productPanels;
    engine::Ref<engine::Text> offerHeaderText, buyButtonText;
    engine::Ref<engine::Button> buyButton;
    PurchasableItemSO* purchasableItemSo = nullptr;
    bool noUpdateAfterCreate = false;
    bool canPurchase = false;

    void OnEnable() override;
    void OnDisable() override;
    void Load();
    void RefreshTexts();
    // Shown as earned: the counter reached MaxAD, or a bundle of kept items each earned.
    static bool IsObtained(const PurchasableItemSO& item);
    void PurchaseButtonClicked();
    // The answer of the video: counts it and grants the item at its MaxAD-th video.
    void OnVideoAnswer(bool success);

private:
    engine::Subscription languageSub_;
};

// Bobs the first tile picture of each panel on a looping curve.
class ImageHoverController : public engine::Component {
public:
    std::vector<engine::Ref<IAPUiPanel>> panels;
    engine::AnimationCurve heightMoveCurve;
    float speed = 1.2f;
    float heightMultiplier = 12.0f;

    void Update() override;
    // The curve read as repeating over its keys' time range.
    static float Looped(const engine::AnimationCurve& curve, float time);
};

class IAPUiManager : public engine::Component {
public:
    enum class MenuState { bundles = 0, skipit = 1, weapons = 2, money = 3 };
    static engine::Ref<IAPUiManager> Instance;

    engine::Ref<engine::GameObject> bundlesMenu, skipItMenu, weaponsMenu, moneyMenu;
    // Bundles, weapons, money: the selected looks and the pressable tabs.
    std::vector<engine::Ref<engine::GameObject>> disabledButtons, enabledButtons;
    engine::Ref<engine::GameObject> iapShopMenu;
    engine::Ref<engine::Image> loadingImage;
    engine::Ref<engine::GameObject> purchasedImage;
    engine::Ref<engine::Button> toShopButton, toShopOtherButton;
    engine::Ref<engine::GameObject> noAdBannerButton;
    MenuState menuState = MenuState::bundles;
    PurchasableItemSO* noAdsDefault = nullptr;
    PurchasableItemSO* noAdsTimed = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void EnableShopMenu(bool toSkinPage);
    void OnExitClicked();
    void ChangeMenuState(int state);
    void RefreshUi(bool isRestore);
    void BuyNoAd();
    // The tab bar's choice; acts only while the shop screen shows.
    void OnMenuButtonClicked(MenuType type);
    // The Home route: the screen off, the hub home, the closing steps, the bar on Home.
    void GoHome();
    // Camera on, outline off, the closed report, the exit interstitial, the board takes input.
    void IapMenuClosed();
    bool ShopShown() const;
    // The no-ads strip under the banner.
    void SetNoAdBannerButton(bool on);

private:
    bool started_ = false;
    engine::Subscription barSub_;
};
