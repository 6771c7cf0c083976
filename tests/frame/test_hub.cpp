/*
 * Tests the UI hub's coin and weapon sums and the bottom bar's tabs. What decides an outcome sits
 * mainly in prefs and the publisher config, so a test writes those first, then calls the hub, tab
 * or bar. Objects are built by hand with just the fields the call needs. No frame is stepped, so
 * results must be there when the call returns.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Localization.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "frame/BottomBarMenu.h"
#include "frame/LocalizationManager.h"
#include "frame/UIManager.h"
#include "platform/publisher/Config.h"
#include "tests/engine/EngineFixture.h"

namespace {

class HubTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        publisher::Config::Reset();
    }
};

struct FirstPriceCase {
    double multiplier;
    int price;
};
class FirstPrice : public HubTest, public ::testing::WithParamInterface<FirstPriceCase> {};

// On the second level the first price leaves 5 x r coins, r rounded half to even, never below 0.
TEST_P(FirstPrice, LeavesFiveTimesTheRoundedShareAndRunsOnce) {
    publisher::Config::Set("F_PIECE_MULTIPLIER", GetParam().multiplier);
    publisher::Config::MakeReady();
    engine::Prefs::SetInt("Level", 1);
    engine::Prefs::SetInt("Coin", 100);
    auto* hub = engine::GameObject::Create("Canvas")->AddComponent<UIManager>();
    hub->AdjustChestCoinTexts();
    EXPECT_EQ(engine::Prefs::GetInt("ChestCoin"), GetParam().price);
    EXPECT_EQ(engine::Prefs::GetInt("FirstChestBuy"), 1);
    // With 500 coins a fresh calculation would give another price; FirstChestBuy is already 1, so
    // the old one has to stay.
    engine::Prefs::SetInt("Coin", 500);
    hub->AdjustChestCoinTexts();
    EXPECT_EQ(engine::Prefs::GetInt("ChestCoin"), GetParam().price);
}

// The rows fit r = 9 x multiplier with 100 coins. At 1.5, 13.5 rounds to 14 and the price is 100 -
// 70 = 30. At 0.5, 4.5 rounds to the even 4 and gives 80, where rounding up would give 75. At 2.5,
// 5 x 22 = 110 is more than the wallet holds, so the price stops at 0.
INSTANTIATE_TEST_SUITE_P(Cases, FirstPrice,
                         ::testing::Values(FirstPriceCase{1.0, 55}, FirstPriceCase{1.5, 30}, FirstPriceCase{0.5, 80},
                                           FirstPriceCase{2.5, 0}));

struct AddCase {
    int coins;
    long long amount;
    int expected;
};
class WalletAdd : public ::testing::TestWithParam<AddCase> {};

TEST_P(WalletAdd, SaturatesInsteadOfWrapping) {
    EXPECT_EQ(UIManager::SaturatedAdd(GetParam().coins, GetParam().amount), GetParam().expected);
}

// The sum stops at the int limits but not at zero, so 10 - 25 stays -15. The last two rows would
// pass the limits by 7 and by 8.
INSTANTIATE_TEST_SUITE_P(Cases, WalletAdd,
                         ::testing::Values(AddCase{10, 5, 15}, AddCase{10, -25, -15}, AddCase{INT_MAX - 3, 10, INT_MAX},
                                           AddCase{INT_MIN + 2, -10, INT_MIN}));

TEST_F(HubTest, AddCoinUpdatesTheWalletAndItsText) {
    // One below the limit, so adding 10 must stop at INT_MAX in both the saved value and the text.
    engine::Prefs::SetInt("Coin", INT_MAX - 1);
    auto* go = engine::GameObject::Create("Canvas");
    auto* hub = go->AddComponent<UIManager>();
    hub->coinText = engine::GameObject::Create("CoinText")->AddComponent<engine::Text>();
    hub->AddCoin(10);
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), INT_MAX);
    EXPECT_EQ(hub->coinText->text(), std::to_string(INT_MAX));
}

// Weapon index 0 reads the keys that begin with 1. Its rate is 3 + 2 + 2 x 4 = 13, or 5 without
// the level's share, and parts with no saved value add 0. The range sums its own keys, 4 + 6 = 10,
// and ignores RateLevel.
TEST_F(HubTest, RateSumsThePartBonusesAndTwiceTheRateLevel) {
    engine::Prefs::SetInt("1Parca1Rate", 3);
    engine::Prefs::SetInt("1Parca3Rate", 2);
    engine::Prefs::SetInt("RateLevel", 4);
    engine::Prefs::SetInt("2Parca1Rate", 50);  // another weapon's
    EXPECT_EQ(UIManager::GetRate(0), 13);
    EXPECT_EQ(UIManager::GetRateWithoutExtra(0), 5);
    engine::Prefs::SetInt("1Parca2Range", 4);
    engine::Prefs::SetInt("1Parca4Range", 6);
    EXPECT_EQ(UIManager::GetRange(0), 10);
}

class TabBarTest : public HubTest {
protected:
    // The labels are compared with English words, so the language is set before Initialize runs.
    void SetUp() override {
        HubTest::SetUp();
        engine::LocalizationSettings::ResetForTests();
        engine::Application::SetSystemLanguage("en");
        LocalizationManager::Initialize();
    }
    void TearDown() override {
        engine::LocalizationSettings::ResetForTests();
        HubTest::TearDown();
    }
};

// The factory tab waits for its tutorial whatever the level, and reads its unlock level.
TEST_F(TabBarTest, TheFactoryTabIsLockedUntilItsTutorial) {
    // Far above the unlock level of 12, so only the missing tutorial can keep the tab locked.
    engine::Prefs::SetInt("Level", 30);
    BottomBarFactoryButtonData data;
    data.buttonName = "Menu_Factory";
    data.unlockLevel = 12;
    auto* tab = engine::GameObject::Create("MetaFactory")->AddComponent<BottomBarButton>();
    tab->buttonData = &data;
    tab->nameTextField = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    tab->button = tab->gameObject()->AddComponent<engine::Button>();
    tab->Init(MenuType::Home);
    EXPECT_EQ(tab->nameTextField->text(), "Level 12");
    EXPECT_FALSE(tab->button->IsInteractable());
    engine::Prefs::SetInt("MetaIdleTutorial", 1);
    tab->Init(MenuType::Home);
    EXPECT_EQ(tab->nameTextField->text(), "Factory");
    EXPECT_TRUE(tab->button->IsInteractable());
}

// Another tab asks the hub first, then the bar's listeners hear of it; the current tab does nothing.
TEST_F(TabBarTest, AnotherTabAsksTheHubBeforeTheBarsEvent) {
    publisher::Config::Set("B_BOTTOMBAR_ENABLED", true);
    publisher::Config::MakeReady();
    engine::Prefs::SetInt("Level", 8);
    auto* hubGo = engine::GameObject::Create("Canvas");
    auto* hub = hubGo->AddComponent<UIManager>();
    hub->_idlePage = engine::GameObject::Create("Home");
    auto* bar = engine::GameObject::Create("BottomBar")->AddComponent<BottomBarMenu>();
    bar->Init();
    ASSERT_TRUE(bar->initialized);
    // Must be open before the clicks, because the listener searches it for the hub's message.
    engine::LogCapture log;
    std::vector<std::string> seen;
    auto sub = BottomBarMenu::OnMenuButtonClicked.Subscribe([&](MenuType t) {
        // The suffix is added only if the hub has logged before the listener runs, which turns the
        // call order into a string to compare. The 2 expected below is Inventory as an int.
        seen.push_back(std::to_string(static_cast<int>(t)) + (log.Contains("inventory: not available yet") ? " after hub" : ""));
    });
    // The bar is already on Home, so this click must leave no entry in seen.
    bar->OnButtonClicked(MenuType::Home);
    bar->OnButtonClicked(MenuType::Inventory);
    EXPECT_EQ(seen, std::vector<std::string>{"2 after hub"});
    EXPECT_EQ(bar->currentMenu, MenuType::Inventory);
    EXPECT_TRUE(hub->_idlePage->activeSelf());  // no inventory yet: the home page stays

    // Leaving the inventory puts the bar back on Home and forgets the pending selection.
    hub->returnSelect = true;
    hub->InventoryExitButton();
    EXPECT_EQ(bar->currentMenu, MenuType::Home);
    EXPECT_FALSE(hub->returnSelect);
}

}  // namespace
