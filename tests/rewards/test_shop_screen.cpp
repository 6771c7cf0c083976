// The shop screen in the real "BaseLevel": the weapon grant's way home and the tab bar's routing.
#include <algorithm>
#include <string>

#include "ads/platform/ZqPrefsCache.h"
#include "engine/render/Camera.h"
#include "frame/BottomBarMenu.h"
#include "frame/CameraController.h"
#include "rewards/IAPUiManager.h"
#include "rewards/ShopItems.h"
#include "tests/rewards/RewardsSceneFixture.h"
#include "weapons/PurchasableItemSO.h"

namespace {

// Each test writes its prefs before calling LoadShop, so the scene loads with them already in
// place. Until LoadShop has run, shop is null and MenuShown must not be called.
class ShopScreen : public RewardsScene {
protected:
    // Returns void because gtest's ASSERT macros only compile in a function without a return
    // value. The checks cover the pointers that CameraOn and MenuShown dereference.
    void LoadShop() {
        Load();
        shop = IAPUiManager::Instance.get();
        ASSERT_TRUE(shop && shop->iapShopMenu);
        ASSERT_TRUE(CameraController::Instance && CameraController::Instance->cameraMain);
    }
    bool CameraOn() const { return CameraController::Instance->cameraMain->enabled(); }
    // Asks for activeInHierarchy, so a menu that is itself active under an inactive parent counts
    // as hidden.
    bool MenuShown() const { return shop->iapShopMenu->activeInHierarchy(); }
    IAPUiManager* shop = nullptr;
};

// The stored highest weapon, 8, is above the granted one, 5. The grant must therefore select
// weapon 5 without pulling MaxWeapon down to it.
TEST_F(ShopScreen, AWeaponGrantKeepsTheHighestWeaponAndGoesHomeWithTheCameraOn) {
    engine::Prefs::SetInt("Level", 9);
    engine::Prefs::SetInt("MaxWeapon", 8);
    LoadShop();
    hub->GoToShop(false);
    EXPECT_TRUE(MenuShown());
    EXPECT_FALSE(CameraOn());
    EXPECT_TRUE(hub->returnSelect);
    EXPECT_FALSE(Find("Home")->activeSelf());
    shop->ChangeMenuState(2);
    engine::GameObject* go = Find("Shop/Menu/Pages/Weapons/Viewport/Content/weapon_m4");
    ASSERT_TRUE(go);
    auto* panel = go->GetComponent<IAPUiPanel>();
    ASSERT_TRUE(panel && panel->purchasableItemSo);
    // Pins the item to an index below the stored 8; with a higher one the MaxWeapon check further
    // down would prove nothing.
    ASSERT_EQ(panel->purchasableItemSo->productAmountOrIndex, 5);
    // Answers the panel directly, as if each video had been watched, so no ad has to be opened.
    // The grant is expected once MaxAD answers are in.
    for (int i = 0; i < panel->purchasableItemSo->MaxAD; ++i) panel->OnVideoAnswer(true);
    EXPECT_EQ(engine::Prefs::GetInt("MaxWeapon", 0), 8);
    EXPECT_EQ(engine::Prefs::GetInt("CurrentWeapon", 0), 5);
    EXPECT_FALSE(MenuShown());
    EXPECT_TRUE(Find("Home")->activeSelf());
    EXPECT_TRUE(CameraOn());
    EXPECT_FALSE(hub->returnSelect);
    // The counter stays full after the grant and does not start again from 0.
    EXPECT_EQ(panel->purchasableItemSo->AdCounter(), panel->purchasableItemSo->MaxAD);
    ASSERT_TRUE(hub->bottomBar);
    EXPECT_EQ(hub->bottomBar->currentMenu, MenuType::Home);
}

TEST_F(ShopScreen, TheTabBarRoutesOnlyWhileTheShopShows) {
    engine::Prefs::SetInt("Level", 9);
    LoadShop();
    // On the home screen a tab runs none of the shop's closing steps.
    hub->returnSelect = true;
    // The flag and the camera are put by hand into the state that closing the shop would undo, so
    // a Home tab that ran the closing steps here would show in both checks.
    CameraController::Instance->SetCameraState(false);
    BottomBarMenu::OnMenuButtonClicked.Invoke(MenuType::Home);
    EXPECT_TRUE(hub->returnSelect);
    EXPECT_FALSE(CameraOn());
    // Gives the camera back before the shop opens, so the second half starts from the normal home
    // state.
    CameraController::Instance->SetCameraState(true);

    hub->GoToShop(false);
    ASSERT_TRUE(MenuShown());
    // The shop's own tab must leave it open; the Home tab after it is the one that closes it.
    BottomBarMenu::OnMenuButtonClicked.Invoke(MenuType::Shop);
    EXPECT_TRUE(MenuShown());
    BottomBarMenu::OnMenuButtonClicked.Invoke(MenuType::Home);
    EXPECT_FALSE(MenuShown());
    EXPECT_TRUE(Find("Home")->activeSelf());
    EXPECT_TRUE(CameraOn());
    EXPECT_FALSE(hub->returnSelect);
}

TEST_F(ShopScreen, TheExitButtonGoesHomeByTheTabBarsRoute) {
    engine::Prefs::SetInt("Level", 9);
    LoadShop();
    hub->GoToShop(false);
    ASSERT_TRUE(Tap("Shop/Menu/ExitButton"));
    EXPECT_FALSE(MenuShown());
    EXPECT_TRUE(Find("Home")->activeSelf());
    EXPECT_TRUE(CameraOn());
    EXPECT_FALSE(hub->returnSelect);
}

TEST_F(ShopScreen, ACoinPackPaysAfterItsVideo) {
    engine::Prefs::SetInt("Level", 9);
    engine::Prefs::SetInt("Coin", 400);
    // The slot is made ready before the scene loads, so a video is there to open when the buy
    // button is tapped.
    SetSlotReady("shop_mfzs", true);
    LoadShop();
    hub->GoToShop(false);
    ASSERT_TRUE(Tap("Shop/Menu/Tabs/Money"));
    // A tab is a pair of objects, and selecting it swaps which of the two is active.
    EXPECT_TRUE(Find("Shop/Menu/Tabs/MoneySelected")->activeSelf());
    EXPECT_FALSE(Find("Shop/Menu/Tabs/Money")->activeSelf());
    ASSERT_TRUE(Tap("Shop/Menu/Pages/Money/money_pack_1/BuyButton"));
    FinishVideo();
    // The pack adds 500 to the 400 coins set at the start, after one video.
    EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), 900);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(ZQTOOL::ZqPrefsCache::GetInt("money_pack_1TARNHOLME_2", -1), 0);
    // Unlike the weapon grant, a coin pack leaves the player in the shop, on the same page.
    EXPECT_TRUE(MenuShown());
    EXPECT_TRUE(Find("Shop/Menu/Pages/Money")->activeSelf());
}

}  // namespace

namespace {

TEST_F(ShopScreen, TheBundlesPageFillsOneTilePerBundleItemAndBobsThem) {
    engine::Prefs::SetInt("Level", 9);
    LoadShop();
    hub->GoToShop(false);
    // No tab is tapped before this, so Bundles is the page the shop opens on.
    ASSERT_TRUE(Find("Shop/Menu/Pages/Bundles")->activeSelf());
    const char* tiles[2] = {"Shop/Menu/Pages/Bundles/starter_bundle/Tile0", "Shop/Menu/Pages/Bundles/starter_bundle/Tile1"};
    const char* amounts[2] = {"1000", "2000"};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* tile = Find(tiles[i]);
        ASSERT_TRUE(tile);
        EXPECT_TRUE(tile->activeSelf());
        EXPECT_EQ(tile->GetComponent<ProductPanel>()->iApCountAmountText->text(), amounts[i]);
    }
    engine::Transform* picture = Find("Shop/Menu/Pages/Bundles/pro_bundle/Tile0/Picture")->transform();
    // Both start far outside the expected range, so the first frame's position replaces them.
    float low = 1e9f, high = -1e9f;
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        low = std::min(low, picture->localPosition().y);
        high = std::max(high, picture->localPosition().y);
    }
    // The picture must travel more than 4 units within the 60 frames while staying between 0 and
    // 12, with 0.001 allowed for rounding.
    EXPECT_GT(high - low, 4.0f);
    EXPECT_LE(high, 12.0f + 1e-3f);
    EXPECT_GE(low, -1e-3f);
}

}  // namespace
