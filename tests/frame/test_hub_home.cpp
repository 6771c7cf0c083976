// The UI hub on a home stand: the first level's overlay, the wallet during a run, the last weapon
// prices, the new-weapon page's close, the inventory card, the enable-time icons and the factory
// tutorial; and the new-part page's advert at time scale 0 on the ad stand-ins.
#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Localization.h"
#include "engine/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "frame/GameManager.h"
#include "frame/LocalizationManager.h"
#include "frame/ParmakControl.h"
#include "frame/UIManager.h"
#include "platform/publisher/Config.h"
#include "tests/ads/AdLayerFixture.h"
#include "tests/weapons/WeaponFixture.h"
#include "weapons/Chest.h"
#include "weapons/PurchasableItemSO.h"
#include "weapons/WeaponSkillsSO.h"

using engine::GameObject;

namespace {

GameObject* Shown(const std::string& name, bool on = true) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(on);
    return go;
}

class HubHome : public WeaponTest {
protected:
    // A hub with the home page's buttons, fingers and pages; Start runs at the next frame.
    UIManager* MakeHub() {
        engine::BuildScope scope;
        auto* hub = GameObject::Create("Canvas")->AddComponent<UIManager>();
        hub->coinText = GameObject::Create("CoinText")->AddComponent<engine::Text>();
        hub->_idlePage = Shown("Home");
        hub->buttonsGroupParent = Shown("Buttons");
        hub->buyButton = Shown("BuyButton", false);
        hub->buyButtonGrey = Shown("BuyButtonGrey", false);
        hub->buyButtonRv = Shown("BuyButtonRv", false);
        hub->battleButton = GameObject::Create("BattleButton")->AddComponent<engine::Button>();
        hub->defaultMenu = Shown("DefaultMenu");
        hub->_tapToPlay = Shown("TapToPlay", false);
        hub->_newWeaponPage = Shown("NewWeaponPage", false);
        hub->_scaleParmak = Shown("TapFinger", false);
        hub->factoryFinger = Shown("FactoryFinger", false);
        hub->bottomBarMetaTutorial = Shown("FactoryTabFinger", false);
        hub->buyWeaponFinger = Shown("BuyWeaponFinger", false);
        hub->iconSkins = Shown("NewSkins", false);
        hub->leaderboardButton = Shown("LeaderboardButton");
        hub->dailyIcon = Shown("DailyGiftButton");
        return hub;
    }
    GameManager* game = nullptr;
};

// The first level only shows its overlay and asks for the tutorial battle by name 0.02 s later.
TEST_F(HubHome, TheFirstLevelWaitsOnItsOverlayAndSetsNothingElseUp) {
    engine::Prefs::SetInt("Level", 0);
    engine::Prefs::SetInt("Coin", 500);
    UIManager* hub = MakeHub();
    engine::LogCapture log;
    Frames(1);
    EXPECT_TRUE(hub->_tapToPlay->activeSelf());
    EXPECT_TRUE(hub->IsInvoking("ClickGoBattleWithTutorial"));
    EXPECT_FALSE(hub->isBattlePressed);
    engine::Engine::Advance(0.05);
    EXPECT_FALSE(hub->IsInvoking("ClickGoBattleWithTutorial"));
    EXPECT_TRUE(hub->isBattlePressed);
    EXPECT_EQ(engine::Prefs::GetInt("tutEnded", 0), 1);
    EXPECT_TRUE(hub->_tapToPlay->activeSelf());
    EXPECT_FALSE(hub->_scaleParmak->activeSelf());  // no tutorial
    EXPECT_FALSE(hub->tutorial1Started);
    EXPECT_FALSE(hub->buyButton->activeSelf());     // no button refresh
    EXPECT_TRUE(hub->defaultMenu->activeSelf());    // no tab-bar set-up
}

// A run changes the wallet and its text but leaves the buttons; a blocked gain changes nothing.
TEST_F(HubHome, AddCoinDuringARunKeepsTheButtonsAndNoMoneyGainKeepsEverything) {
    engine::Prefs::SetInt("Level", 2);
    engine::Prefs::SetInt("Coin", 0);
    engine::Prefs::SetInt("ChestCoin", 50);
    BuildStand(0, false, true);
    {
        engine::BuildScope scope;
        game = GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    UIManager* hub = MakeHub();
    Frames(2);
    ASSERT_FALSE(hub->buyButton->activeSelf());
    player->noMoneyGain = true;
    hub->AddCoin(10);
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), 0);
    player->noMoneyGain = false;
    game->Running = true;
    hub->AddCoin(100);
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), 100);
    EXPECT_EQ(hub->coinText->text(), "100");
    EXPECT_FALSE(hub->buyButton->activeSelf());
    game->Running = false;
    hub->AddCoin(1);
    EXPECT_TRUE(hub->buyButton->activeSelf());
}

// Past weapon 12, and at the last weapon, no price is asked; at the last nothing is taken.
TEST_F(HubHome, TheWeaponBuyClosesAtTwelveAndAtTheLast) {
    engine::Prefs::SetInt("Level", 2);
    engine::Prefs::SetInt("Coin", 1000000);
    engine::Prefs::SetInt("NextWeaponCoin", 100);
    BuildStand(11);
    UIManager* hub = MakeHub();
    Frames(2);
    hub->ClickNewWeapon();
    EXPECT_EQ(engine::Prefs::GetInt("MaxWeapon"), 12);
    EXPECT_EQ(engine::Prefs::GetInt("NextWeaponCoin"), 99999);

    engine::Prefs::SetInt("MaxWeapon", 18);
    engine::Prefs::SetInt("NextWeaponCoin", 100);
    hub->ClickNewWeapon();
    EXPECT_EQ(engine::Prefs::GetInt("MaxWeapon"), 19);
    EXPECT_EQ(engine::Prefs::GetInt("NextWeaponCoin"), 99999);
    engine::Prefs::SetInt("NextWeaponCoin", 100);
    const int coins = engine::Prefs::GetInt("Coin");
    hub->ClickNewWeapon();
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), coins);
    EXPECT_EQ(engine::Prefs::GetInt("MaxWeapon"), 19);
}

// Closed on the home screen the page equips the new weapon and gives the board back; buying a
// weapon is not winning a level.
TEST_F(HubHome, ClosingTheNewWeaponPageEquipsAndReturnsHome) {
    engine::Prefs::SetInt("Level", 2);
    engine::Prefs::SetInt("sname", 2);
    engine::Prefs::SetInt("Coin", 1000);
    engine::Prefs::SetInt("NextWeaponCoin", 100);
    engine::Prefs::SetString("WeaponLevelString1", "3000");
    BuildStand(0);
    UIManager* hub = MakeHub();
    Frames(2);
    hub->ClickNewWeapon();
    Frames(60);
    EXPECT_TRUE(reveal->IsActive);
    EXPECT_TRUE(hub->_newWeaponPage->activeSelf());
    EXPECT_FALSE(hub->buttonsGroupParent->activeSelf());
    hub->CloseNewWeaponUI();
    Frames(60);
    EXPECT_EQ(Stored(1), "0000");
    EXPECT_TRUE(manager->GetWeaponByIndex(1)->gameObject()->activeSelf());
    EXPECT_FALSE(reveal->IsActive);
    EXPECT_FALSE(hub->_newWeaponPage->activeSelf());
    EXPECT_TRUE(hub->buttonsGroupParent->activeSelf());
    EXPECT_TRUE(hub->battleButton->gameObject()->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("sname"), 2);
    EXPECT_EQ(engine::Prefs::GetInt("Level"), 2);
    EXPECT_EQ(engine::Prefs::GetInt("Coin"), 900);
    EXPECT_EQ(engine::Prefs::GetInt("showNewWeaponOnStart"), 1);
}

// The level-3 step puts its drag finger's markers on the two slots' screen points, and the drop
// finger's start on the merged box.
TEST_F(HubHome, TheThirdLevelFingersStartOnTheirBoxes) {
    engine::Prefs::SetInt("Level", 2);
    UIManager* hub = MakeHub();
    engine::Camera* cam = nullptr;
    ParmakControl* hand = nullptr;
    ParmakControl* drop = nullptr;
    SpawnController* a = nullptr;
    SpawnController* b = nullptr;
    {
        engine::BuildScope scope;
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        cam = camGo->AddComponent<engine::Camera>();
        auto finger = [](const char* name) {
            GameObject* go = Shown(name, false);
            auto* p = go->AddComponent<ParmakControl>();
            p->startPos = GameObject::Create(std::string(name) + "Start")->transform();
            p->endPos = GameObject::Create(std::string(name) + "End")->transform();
            return p;
        };
        hand = finger("ThirdLevelFinger");
        drop = finger("DropFinger");
        a = GameObject::Create("SlotA")->AddComponent<SpawnController>();
        b = GameObject::Create("SlotB")->AddComponent<SpawnController>();
        a->transform()->SetPosition({-1, 0, 10});
        b->transform()->SetPosition({1, -1, 10});
    }
    hub->thirdLevelTutHand = hand->gameObject();
    hub->thirdLevelTutDrop = drop->gameObject();
    Frames(1);
    hub->ThirdLevelTutorial(a, b);
    const engine::Vector3 pa = cam->WorldToScreenPoint(a->transform()->position());
    const engine::Vector3 pb = cam->WorldToScreenPoint(b->transform()->position());
    EXPECT_TRUE(hand->gameObject()->activeSelf());
    EXPECT_NEAR(hand->startPos->position().x, pa.x, 1e-3f);
    EXPECT_NEAR(hand->startPos->position().y, pa.y, 1e-3f);
    EXPECT_NEAR(hand->endPos->position().x, pb.x, 1e-3f);
    EXPECT_NEAR(hand->endPos->position().y, pb.y, 1e-3f);
    hub->lastCreated = b->gameObject();
    hub->MoveThirdLevelPartToWeapon();
    EXPECT_FALSE(hand->gameObject()->activeSelf());
    EXPECT_TRUE(drop->gameObject()->activeSelf());
    EXPECT_NEAR(drop->startPos->position().x, pb.x, 1e-3f);
    EXPECT_NEAR(drop->startPos->position().y, pb.y, 1e-3f);
}

class HubCard : public HubHome {
protected:
    void SetUp() override {
        HubHome::SetUp();
        engine::LocalizationSettings::ResetForTests();
        engine::Application::SetSystemLanguage("en");
        LocalizationManager::Initialize();
    }
    void TearDown() override {
        engine::LocalizationSettings::ResetForTests();
        HubHome::TearDown();
    }
};

// Bars fill in floating point; a weapon not owned yet tells how many ends are still to reach.
TEST_F(HubCard, TheInventoryCardFillsItsBarsAndTellsTheLockedWeaponsWay) {
    engine::Prefs::SetInt("Level", 2);
    engine::Prefs::SetInt("MaxWeapon", 0);
    engine::Prefs::SetInt("4Parca1Rate", 3);
    UIManager* hub = MakeHub();
    auto image = [](const char* name) { return GameObject::Create(name)->AddComponent<engine::Image>(); };
    auto text = [](const char* name) { return GameObject::Create(name)->AddComponent<engine::Text>(); };
    hub->rateBar = image("RateBar");
    hub->rateExtraBar = image("RateExtraBar");
    hub->powerBar = image("PowerBar");
    hub->rateExtraText = text("RateExtra");
    hub->rangeExtraText = text("RangeExtra");
    hub->unlockText = text("UnlockText");
    hub->inventoryEquipButton = Shown("EquipButton");
    hub->inventoryBattleButton = Shown("BattleButton");
    Frames(1);
    PurchasableItemSO item;
    item.productID = "card_test";
    item.MaxAD = 2;
    WeaponSkillsSO so;
    so.purchasableItemSO = &item;
    so.fireRate = 110;
    so.fakePower = 6;
    hub->AdjustWeaponData(&so, 3);
    engine::Engine::Advance(0.3);
    EXPECT_FLOAT_EQ(hub->rateBar->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(hub->rateExtraBar->fillAmount(), 0.515f);
    EXPECT_FLOAT_EQ(hub->powerBar->fillAmount(), 0.5f);
    EXPECT_EQ(hub->rateExtraText->text(), "+3");
    EXPECT_EQ(hub->rangeExtraText->text(), "");
    EXPECT_EQ(hub->unlockText->text(), "Reach The End\n3 Times");
    EXPECT_TRUE(hub->unlockText->gameObject()->activeSelf());
    EXPECT_FALSE(hub->inventoryEquipButton->activeSelf());
    EXPECT_FALSE(hub->inventoryBattleButton->activeSelf());

    item.SetAdCounter(2);
    hub->AdjustWeaponData(&so, 3);
    EXPECT_FALSE(hub->unlockText->gameObject()->activeSelf());
    EXPECT_TRUE(hub->inventoryEquipButton->activeSelf());
}

// The enable-time icons: no daily gift yet, the new-skins badge until the shop was seen, no
// leaderboard unless the scene switches it on.
TEST_F(HubHome, TheIconsFollowTheirSwitchesWhenTheHubIsEnabled) {
    engine::Prefs::SetInt("Level", 2);
    UIManager* hub = MakeHub();
    Frames(1);
    EXPECT_FALSE(hub->dailyIcon->activeSelf());
    EXPECT_TRUE(hub->iconSkins->activeSelf());
    EXPECT_FALSE(hub->leaderboardButton->activeSelf());
    engine::Prefs::SetInt("OneTimeSkinShow", 1);
    hub->gameObject()->SetActive(false);
    hub->gameObject()->SetActive(true);
    EXPECT_FALSE(hub->iconSkins->activeSelf());
}

struct MetaCase {
    const char* name;
    int level, metaIdleTutorial;
    bool bar, buyWeaponHint;
    bool started;
};
class MetaTutorial : public HubHome, public ::testing::WithParamInterface<MetaCase> {};

// Once, from the factory's introduction level (12 by default), on the bar's tab when it shows.
TEST_P(MetaTutorial, StartsOnceFromTheIntroductionLevel) {
    const MetaCase& c = GetParam();
    publisher::Config::Set("B_BOTTOMBAR_ENABLED", c.bar);
    publisher::Config::MakeReady();
    engine::Prefs::SetInt("Level", c.level);
    engine::Prefs::SetInt("MetaIdleTutorial", c.metaIdleTutorial);
    UIManager* hub = MakeHub();
    hub->tutorialBuyWeaponButton = c.buyWeaponHint;
    Frames(1);
    EXPECT_EQ(hub->tutorialMetaStarted, c.started);
    EXPECT_EQ(engine::Prefs::GetInt("MetaIdleTutorial"), c.started ? 1 : c.metaIdleTutorial);
    EXPECT_EQ(hub->factoryFinger->activeSelf(), c.started && !c.bar);
    EXPECT_EQ(hub->bottomBarMetaTutorial->activeSelf(), c.started && c.bar);
    hub->CloseAllTutorial();
    EXPECT_FALSE(hub->factoryFinger->activeSelf() || hub->bottomBarMetaTutorial->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, MetaTutorial,
                         ::testing::Values(MetaCase{"due", 11, 0, false, false, true}, MetaCase{"onTheBar", 11, 0, true, false, true},
                                           MetaCase{"tooEarly", 10, 0, false, false, false},
                                           MetaCase{"alreadyShown", 11, 1, false, false, false},
                                           MetaCase{"buyWeaponHintFirst", 11, 0, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The new-part page asks for the platform's level_fail advert after a second of real time, so
// also while the game stands still.
TEST_F(AdLayerTest, TheNewPartPagesAdvertComesAfterARealSecondAtTimeScaleZero) {
    engine::Prefs::SetInt("Level", 0);
    UIManager* hub = nullptr;
    {
        engine::BuildScope scope;
        hub = GameObject::Create("Canvas")->AddComponent<UIManager>();
    }
    Frames(1);
    engine::Time::SetTimeScale(0);
    hub->OpenNewItemUI("Barrel");
    Frames(50);
    EXPECT_EQ(OpenCallsFor("level_fail"), 0u);
    Frames(20);
    EXPECT_EQ(OpenCallsFor("level_fail"), 1u);
}

}  // namespace
