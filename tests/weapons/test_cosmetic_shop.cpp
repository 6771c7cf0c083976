/*
 * Exercises turning a model by swipe, and buying and equipping weapon skins, charms and pets in
 * the home scene's shop. The rotator tests drive one bare object with fed pointer events and
 * stepped frames. The shop tests write a starting state into Prefs, load BaseLevel, open the page
 * through the hub, call the button handlers directly, then read the outcome from Prefs, analytics,
 * ad records and object visibility. Prefs and the ad and analytics records outlive a single
 * action, so tests clear, drain or take a baseline of what they are about to count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ads/AdManager.h"
#include "ads/platform/TjManager.h"
#include "ads/platform/ZqPrefsCache.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "frame/BottomBarMenu.h"
#include "frame/UIManager.h"
#include "platform/native/DesktopNative.h"
#include "platform/publisher/AdCard.h"
#include "platform/publisher/Analytics.h"
#include "platform/publisher/Config.h"
#include "rewards/IAPUiManager.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/GameScenes.h"
#include "engine/Debug.h"
#include "engine/Json.h"
#include "frame/Kelmo.h"
#include "weapons/CharmManager.h"
#include "weapons/NewItemController.h"
#include "weapons/PetManager.h"
#include "weapons/Rotator.h"
#include "weapons/ShopCameraController.h"
#include "weapons/ShopManager.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// ---- Rotator ----

class RotatorTest : public EngineTest {
protected:
    // The model starts exactly at the default rotation, so TurnedDegrees begins at 0. Both flags
    // are set before the first frame runs, so the rotator's first frame already sees them.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::Reset();
        model = GameObject::Create("Model");
        model->transform()->SetLocalEulerAngles(Rotator::kDefaultEuler);
        rot = model->AddComponent<Rotator>();
        rot->limitControl = true;
        rot->RotateToDefault = true;
        Frames(1);
    }
    // Compares with the default orientation as one angle rather than per axis, so a value near 0
    // means the model is back where it started.
    float TurnedDegrees() const {
        return engine::Angle(model->transform()->rotation(), engine::EulerToQuaternion(Rotator::kDefaultEuler));
    }
    // Press and move are fed in separate frames so the rotator sees a press first and a
    // displacement after it. The pointer stays down on return, and the caller has to feed the
    // release.
    void Swipe(Vector2 from, Vector2 to) {
        engine::Input::FeedPointerDown(from);
        Frames(1);
        engine::Input::FeedPointerMove(to);
        Frames(1);
    }
    GameObject* model = nullptr;
    Rotator* rot = nullptr;
};

// From (1,0) to (0,1) the cross product is 1*1 - 0*0 = 1, which gives +90. Swapping the points
// makes it -1 and gives -90. Points on one ray give 0, and a zero vector, which has no direction,
// must give exactly 0 rather than NaN.
TEST_F(RotatorTest, TurnAngleIsTheAngleBetweenThePointsSignedByTheirCross) {
    EXPECT_NEAR(Rotator::TurnAngle({1, 0}, {0, 1}), 90.0f, 1e-3f);
    EXPECT_NEAR(Rotator::TurnAngle({0, 1}, {1, 0}), -90.0f, 1e-3f);
    EXPECT_NEAR(Rotator::TurnAngle({3, 3}, {6, 6}), 0.0f, 1e-2f);
    EXPECT_EQ(Rotator::TurnAngle({0, 0}, {1, 1}), 0.0f);
}

TEST_F(RotatorTest, AnUpperHalfPressTurnsAndTheModelGoesBackAfterRelease) {
    Swipe({500, 1500}, {700, 1500});
    EXPECT_TRUE(rot->isRotating);
    const float turned = TurnedDegrees();
    EXPECT_GT(turned, 10.0f);
    engine::Input::FeedPointerUp({700, 1500});
    Frames(1);
    EXPECT_FALSE(rot->isRotating);
    engine::Engine::Advance(0.4, 1.0f / 60.0f);
    EXPECT_NEAR(TurnedDegrees(), turned, 0.5f) << "still turned before 0.5 s";
    engine::Engine::Advance(0.5, 1.0f / 60.0f);
    EXPECT_LT(TurnedDegrees(), 0.5f);
}

// Covers two separate reasons to ignore a press. The first swipe is in the upper half, where a
// press would otherwise turn the model, so the button alone can block it. The second is clear of
// the button and tests the lower half.
TEST_F(RotatorTest, NoTurnOnAUiPressOrALowerHalfPress) {
    GameObject* canvas = GameObject::Create("Canvas");
    engine::EnsureRectTransform(canvas);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    GameObject* ui = GameObject::Create("Button");
    ui->transform()->SetParent(canvas->transform(), false);
    auto* rt = engine::EnsureRectTransform(ui);
    // At this size the button covers x from 340 to 740 and y from 1260 to 1660, so the first swipe
    // both starts and ends on it.
    rt->SetSizeDelta({400, 400});
    rt->SetAnchoredPosition({0, 500});  // screen centre (540, 1460)
    ui->AddComponent<engine::Image>();
    ui->AddComponent<engine::Button>();
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    Frames(1);
    for (const auto& [from, to] : {std::pair<Vector2, Vector2>{{540, 1460}, {700, 1460}}, {{500, 400}, {700, 400}}}) {
        Swipe(from, to);
        EXPECT_FALSE(rot->isRotating) << from.x << "," << from.y;
        EXPECT_LT(TurnedDegrees(), 1e-3f);
        // Releases the pointer so the next pair starts with a fresh press instead of continuing
        // this drag.
        engine::Input::FeedPointerUp(to);
        Frames(1);
    }
}

// No pointer is fed here, so the motion comes from the component itself. At 30 degrees per second,
// one second gives 30 degrees. The curve rises from 0 to 0.1 over 2 s, so the height should be
// near 0.05 at that point, well inside the checked range.
TEST_F(RotatorTest, AFinalGunSpinsAndBobsOnItsLoopedCurve) {
    rot->isFinalGun = true;
    rot->_offset = {0, 1, 0};
    rot->_speed = 30;
    rot->canMoveInY = true;
    rot->yCurve = engine::AnimationCurve::Linear(0, 0, 2, 0.1f);
    engine::Engine::Advance(1.0, 1.0f / 60.0f);
    EXPECT_NEAR(TurnedDegrees(), 30.0f, 1.0f);
    const float y = model->transform()->localPosition().y;
    EXPECT_GT(y, 0.0f);
    EXPECT_LE(y, 0.1f);
}

// ---- The shop in the home scene ----

class CosmeticShop : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::SetUpGameScenes();
        publisher::AdCard::ResetForTests();
        n = native::DesktopNative::Install();
        // The level values are stored before BaseLevel loads, so objects that read them while
        // starting up find level 12. Pet tests rely on this number for their level locks.
        engine::Prefs::SetInt("Level", 12);
        engine::Prefs::SetInt("sname", 12);
        engine::Prefs::SetInt("OfferByLevel12", 1);
        {
            engine::BuildScope scope;
            GameObject::Create("AdManager")->AddComponent<AdManager>();
        }
        engine::SceneManager::LoadSceneNow("BaseLevel");
        Frames(3);
        hub = UIManager::Instance.get();
        // A fatal assertion in SetUp makes gtest skip the test body, so the tests can use hub and
        // page without checking them again.
        ASSERT_NE(hub, nullptr);
        page = GameObject::Find("Canvas")->transform()->Find("SkinShop")->gameObject();
        ASSERT_NE(page, nullptr);
        // Throws away the events recorded while the scene loaded, so a test counts just what its
        // own actions report.
        publisher::Analytics::TakeEvents();
    }
    // The Java runtime is uninstalled before the fixture lets go of its own reference to the
    // native object. The scene setup is undone last, mirroring its place near the start of SetUp.
    void TearDown() override {
        publisher::AdCard::ResetForTests();
        EngineTest::TearDown();
        native::JavaRuntime::Install(nullptr);
        n.reset();
        testsupport::TearDownGameScenes();
    }
    // Has to run before a test uses shop, which is null until then. The frames after GoToShop let
    // the page finish opening. A test that needs to act before any frame has passed must call
    // GoToShop itself.
    void Open() {
        hub->GoToShop(true);
        Frames(3);
        ASSERT_TRUE(page->activeInHierarchy());
        shop = ShopManager::Instance.get();
        ASSERT_NE(shop, nullptr);
    }
    template <class B>
    B* Item(const std::string& name) {
        // The page has several children named "List", so each is searched in turn and the first
        // match on name ends the search. An item name therefore has to be unique across the lists.
        for (engine::Transform* list : page->transform()->children()) {
            if (list->gameObject()->name() != "List") continue;
            if (engine::Transform* t = list->Find(name)) return t->GetComponent<B>();
        }
        return nullptr;
    }
    // Counts openAd calls whose first argument is the slot name. The total runs from the last
    // ClearRecords, so a test that wants an exact number clears the records first.
    std::size_t OpenCallsFor(const std::string& slot) const {
        std::size_t count = 0;
        for (const auto& c : n->CallsOf("openAd"))
            if (!c.args.empty() && c.args[0].text == slot) ++count;
        return count;
    }
    // Searches the dumped JSON text of each event. The type and name are matched with their
    // quotes, so "Shop" would not match "SkinShop". The state is matched without quotes and may be
    // part of a longer word.
    static int Count(const std::vector<publisher::AnalyticsEvent>& events, const std::string& type, const std::string& name,
                     const std::string& state) {
        int k = 0;
        for (const auto& e : events) {
            const std::string line = e.ToJson().dump();
            if (line.find("\"" + type + "\"") != std::string::npos && line.find("\"" + name + "\"") != std::string::npos &&
                line.find(state) != std::string::npos)
                ++k;
        }
        return k;
    }
    static std::string SkinCounterKey() { return std::string(ZQTOOL::TJ::playerprefs_name) + "self_shop_skin"; }
    // Finishes the open video card.
    static void EndVideo() {
        // The tick completes the card, and the frames after it give the result time to reach the
        // shop.
        publisher::AdCard::Tick(0);
        Frames(3);
    }
    // An unset reference counts as not shown, so a false result covers both a missing object and
    // an inactive one.
    bool Shown(const engine::Ref<GameObject>& go) const { return go && go->activeInHierarchy(); }

    std::shared_ptr<native::DesktopNative> n;
    UIManager* hub = nullptr;
    GameObject* page = nullptr;
    ShopManager* shop = nullptr;
};

TEST_F(CosmeticShop, ASkinBoughtForCoinsIsOwnedEquippedAndCountedAndLevelUpFollowsOneRealSecondLater) {
    struct Case {
        int coins;
        bool bought;
    };
    // The price is 3000, so 5000 coins leave 2000, while 2999 is one coin short and must leave
    // everything as it was.
    for (const Case c : {Case{5000, true}, Case{2999, false}}) {
        SCOPED_TRACE(c.coins);
        engine::Prefs::SetInt("CurrentWeapon", 3);
        engine::Prefs::SetInt("MaxWeapon", 3);
        // The first pass really buys the skin, so its owned and selected keys must be removed or
        // the second pass would start with an owned skin. The leading 3 in the keys is the current
        // weapon's index.
        engine::Prefs::DeleteKey("3skin1opened");
        engine::Prefs::DeleteKey("3SelectedSkin");
        engine::Prefs::SetInt("Coin", c.coins);
        n->ClearRecords();
        // The purchase counter is not reset between passes, so it is compared with this baseline
        // instead of a fixed number.
        const int counted = ZQTOOL::ZqPrefsCache::GetInt(SkinCounterKey(), 0);
        Open();
        ShopSkinButton* skin = Item<ShopSkinButton>("Skin1");
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->_moneyCount, 3000);
        skin->ClickedButton();
        ASSERT_TRUE(Shown(shop->_normalBuyButton));
        EXPECT_FALSE(Shown(shop->_rwBuyButton));
        EXPECT_EQ(shop->moneyText->text(), "3000");
        // With game time stopped, the level_up delay can finish only if it runs on real time. It
        // must still be pending after 0.9 s and done after 1.1 s, and it follows a refused
        // purchase as well as a successful one.
        engine::Time::SetTimeScale(0);
        shop->ClickBuyButton();
        EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), c.bought ? 2000 : c.coins);
        EXPECT_EQ(engine::Prefs::GetInt("3skin1opened", 0), c.bought ? 1 : 0);
        EXPECT_EQ(engine::Prefs::HasKey("3SelectedSkin"), c.bought);
        EXPECT_EQ(engine::Prefs::GetInt("3SelectedSkin", 0), c.bought ? 1 : 0);
        EXPECT_EQ(ZQTOOL::ZqPrefsCache::GetInt(SkinCounterKey(), 0), counted + (c.bought ? 1 : 0));
        EXPECT_EQ(n->Toasts().size(), c.bought ? 0u : 1u);
        if (!c.bought && !n->Toasts().empty()) {
            EXPECT_EQ(n->Toasts()[0], "绿票不足");
        }
        engine::Engine::Advance(0.9, 0.05f);
        EXPECT_EQ(OpenCallsFor("level_up"), 0u);
        engine::Engine::Advance(0.2, 0.05f);
        EXPECT_EQ(OpenCallsFor("level_up"), 1u);
        engine::Time::SetTimeScale(1);
        shop->ExitButton();
        // Past the platform layer's level_up cool-down.
        engine::Engine::Advance(31.0, 0.25f);
    }
}

// No video is finished here, so the purchase has to happen inside the click. One of the two
// tickets is spent. CurrentWeapon is not set in this test, and the skin keys begin with weapon
// index 0.
TEST_F(CosmeticShop, ARewardableSkinShowsOnlyTheVideoButtonAndASkipTicketBuysItAtOnce) {
    engine::Prefs::SetInt("SkipSkin", 2);
    Open();
    ShopSkinButton* skin = Item<ShopSkinButton>("Skin3");
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(Shown(skin->_rewaredBuyableObject));
    EXPECT_FALSE(Shown(skin->_moneyBuyableObject));
    skin->ClickedButton();
    EXPECT_FALSE(Shown(shop->_normalBuyButton));
    ASSERT_TRUE(Shown(shop->_rwBuyButton));
    shop->ClickRewardedButton();
    EXPECT_EQ(engine::Prefs::GetInt("0skin3opened", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("0SelectedSkin", 0), 3);
    EXPECT_EQ(engine::Prefs::GetInt("SkipSkin", 0), 1);
    EXPECT_TRUE(Shown(skin->_selectedTickObject));
}

// The outcome is chosen before each click. In the second round the shop is closed while the video
// is still open, so the reward arrives when the page is already inactive and must still store both
// ownership and selection.
TEST_F(CosmeticShop, AFailedSkinVideoBuysNothingAndALateRewardStillOwnsTheSkin) {
    Open();
    ShopSkinButton* skin = Item<ShopSkinButton>("Skin6");
    ASSERT_NE(skin, nullptr);
    publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Fail);
    skin->ClickedButton();
    shop->ClickRewardedButton();
    EndVideo();
    EXPECT_EQ(engine::Prefs::GetInt("0skin6opened", 0), 0);
    publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Succeed);
    skin->ClickedButton();
    shop->ClickRewardedButton();
    shop->ExitButton();
    EndVideo();
    EXPECT_FALSE(page->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("0skin6opened", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("0SelectedSkin", 0), 6);
}

TEST_F(CosmeticShop, TheExitReportsBothMenusClosedOnceClearsTheBoardBlockAndAsksForTheExitInterstitialOnce) {
    // The switch is set and the config marked ready before the shop opens, so the exit finds it
    // enabled.
    publisher::Config::Set("B_ENABLE_INTERSTITIAL_ON_SHOP_EXIT", true);
    publisher::Config::MakeReady();
    Open();
    EXPECT_TRUE(hub->returnSelect);
    // Taking the events also empties the record, so the later take holds just what followed this
    // point. Ads shown so far are dropped for the same reason before the exit.
    const auto opened = publisher::Analytics::TakeEvents();
    EXPECT_EQ(Count(opened, "menu", "SkinShop", "open"), 1);
    publisher::AdCard::TakeShown();
    // Past the interstitial's pacing.
    AdManager::Instance->RunnerTime = 1000;
    shop->ExitButton();
    Frames(2);
    publisher::AdCard::Tick(0);
    int exitAds = 0;
    for (const auto& shown : publisher::AdCard::TakeShown())
        if (shown.placement == "ShopExitInter") ++exitAds;
    EXPECT_EQ(exitAds, 1);
    const auto closed = publisher::Analytics::TakeEvents();
    EXPECT_EQ(Count(closed, "menu", "SkinShop", "close"), 1);
    // The exit reports a close for IapShop too, although this test opened just the skin shop.
    EXPECT_EQ(Count(closed, "menu", "IapShop", "close"), 1);
    EXPECT_FALSE(hub->returnSelect);
    EXPECT_TRUE(hub->_idlePage->activeSelf());
    EXPECT_FALSE(ShopCameraController::Instance->_camera->activeSelf());
}

TEST_F(CosmeticShop, OpeningAndClosingWithinOneFrameLeavesTheRevealFree) {
    ASSERT_NE(NewItemController::Instance.get(), nullptr);
    // Does not use Open, because that helper runs frames. Exiting before any frame has passed
    // checks that opening work left for a later frame does not mark the reveal controller active
    // after the shop has gone.
    hub->GoToShop(true);
    ShopManager::Instance->ExitButton();
    Frames(4);
    EXPECT_FALSE(NewItemController::Instance->IsActive);
    Open();
    EXPECT_TRUE(NewItemController::Instance->IsActive);
    shop->ExitButton();
    // Checked without running a frame, so the exit itself must clear the flag.
    EXPECT_FALSE(NewItemController::Instance->IsActive);
}

// Inventory leaves the page open, while the other three entries close it or lead elsewhere. The
// shop is therefore opened again before each new case, and the IAP screen is sent home first so
// its block on the board does not carry over.
TEST_F(CosmeticShop, TheBarWhileOpenGoesHomeIgnoresInventoryAndLeadsToTheShopScreen) {
    Open();
    BottomBarMenu::OnMenuButtonClicked.Invoke(MenuType::Inventory);
    Frames(1);
    EXPECT_TRUE(page->activeSelf());
    BottomBarMenu::OnMenuButtonClicked.Invoke(MenuType::Shop);
    Frames(1);
    EXPECT_FALSE(page->activeSelf());
    ASSERT_NE(IAPUiManager::Instance.get(), nullptr);
    EXPECT_TRUE(IAPUiManager::Instance->ShopShown());
    EXPECT_TRUE(hub->returnSelect) << "the shop screen blocks the board again";
    IAPUiManager::Instance->GoHome();
    Open();
    BottomBarMenu::OnMenuButtonClicked.Invoke(MenuType::Home);
    Frames(1);
    EXPECT_FALSE(page->activeSelf());
    EXPECT_TRUE(hub->_idlePage->activeSelf());
    EXPECT_FALSE(hub->returnSelect);
    Open();
    BottomBarMenu::OnMenuButtonClicked.Invoke(MenuType::MetaFactory);
    Frames(3);
    const auto loaded = engine::SceneManager::LoadedScenes();
    // Looks for MetaLevel among the loaded scenes, so other scenes may be loaded beside it.
    EXPECT_TRUE(std::any_of(loaded.begin(), loaded.end(), [](engine::Scene* s) { return s->name() == "MetaLevel"; }));
}

// Skin 2 is owned and selected, while skin 5 is just clicked and never bought. After the exit the
// weapon must wear skin 2 again.
TEST_F(CosmeticShop, LeavingPutsTheSavedSkinBackOnTheWeapon) {
    engine::Prefs::SetInt("0skin2opened", 1);
    engine::Prefs::SetInt("0SelectedSkin", 2);
    Open();
    ShopSkinButton* skin = Item<ShopSkinButton>("Skin5");
    ASSERT_NE(skin, nullptr);
    skin->ClickedButton();
    shop->ExitButton();
    WeaponController* w = WeaponManager::Instance->GetCurrentWeapon();
    ASSERT_NE(w, nullptr);
    auto* body = w->MainParent->GetChild(0)->GetComponent<engine::Renderer>();
    ASSERT_NE(body, nullptr);
    // Compares pointers, so the renderer must use the very material object that the manager holds,
    // not an equal copy.
    EXPECT_EQ(body->sharedMaterial().get(), WeaponManager::Instance->GetWeaponData(0, 2).get());
}

TEST_F(CosmeticShop, TheShortcutButtonsHideWithTheBottomBar) {
    publisher::Config::Set("B_BOTTOMBAR_ENABLED", true);
    publisher::Config::MakeReady();
    Open();
    // Tests activeSelf, so each button has to be switched off itself. Being hidden through an
    // inactive parent would not be enough.
    EXPECT_FALSE(shop->toShopButton->gameObject()->activeSelf());
    EXPECT_FALSE(shop->toShopOtherButton->gameObject()->activeSelf());
}

TEST_F(CosmeticShop, ACharmNeitherOwnedNorUnlockedIsLockedAndAnUnlockedRewardableOneAsksForCharmStoreDespiteSkinTickets) {
    // The unlock key counts from zero, while the item name and the "charm4openned" key use the
    // charm number, which is one higher. The misspelling is part of the stored key and has to
    // match exactly.
    engine::Prefs::SetInt("3CharmUnlocked", 1);  // charm number 4
    engine::Prefs::SetInt("SkipSkin", 5);
    Open();
    shop->ChangePage(1);
    Frames(1);
    ShopCharmButton* locked = Item<ShopCharmButton>("Charm5");
    ShopCharmButton* open = Item<ShopCharmButton>("Charm4");
    ASSERT_TRUE(locked && open);
    EXPECT_TRUE(Shown(locked->_lockedButtonObject));
    EXPECT_FALSE(Shown(locked->_moneyBuyableObject) || Shown(locked->_rewaredBuyableObject));
    locked->ClickedButton();
    EXPECT_FALSE(Shown(shop->_normalBuyButton) || Shown(shop->_rwBuyButton));
    // The stat texts are filled in even for a locked charm, although neither buy button is
    // offered.
    EXPECT_EQ(shop->charmPowerText->text(), "+5");
    EXPECT_EQ(shop->charmRateText->text(), "+20");
    EXPECT_EQ(shop->charmRangeText->text(), "+15");
    open->ClickedButton();
    ASSERT_TRUE(Shown(shop->_rwBuyButton));
    // The capture has to exist before the click to catch the line logged by it.
    engine::LogCapture log;
    shop->ClickRewardedButton();
    EXPECT_TRUE(log.Contains("RewardedName:Charm_Store"));
    // Skin tickets do not pay for charms. The count stays at 5 and the charm remains unowned until
    // the video ends.
    EXPECT_EQ(engine::Prefs::GetInt("SkipSkin", 0), 5);
    EXPECT_EQ(engine::Prefs::GetInt("charm4openned", 0), 0);
    EndVideo();
    EXPECT_EQ(engine::Prefs::GetInt("charm4openned", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("SelectedCharm", 0), 4);
}

TEST_F(CosmeticShop, ACharmForCoinsFailsSilentlyWithoutCoinsAndIsEquippedWithThem) {
    engine::Prefs::SetInt("1CharmUnlocked", 1);  // charm number 2, 1000 coins
    // One coin short of the price. Unlike a skin, a refused charm raises no toast. With 1500 coins
    // the same steps leave 500 and both own and equip the charm.
    engine::Prefs::SetInt("Coin", 999);
    Open();
    shop->ChangePage(1);
    Frames(1);
    ShopCharmButton* charm = Item<ShopCharmButton>("Charm2");
    ASSERT_NE(charm, nullptr);
    charm->ClickedButton();
    ASSERT_TRUE(Shown(shop->_normalBuyButton));
    EXPECT_EQ(shop->moneyText->text(), "1000");
    shop->ClickBuyButton();
    EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), 999);
    EXPECT_EQ(engine::Prefs::GetInt("charm2openned", 0), 0);
    EXPECT_TRUE(n->Toasts().empty());
    engine::Prefs::SetInt("Coin", 1500);
    charm->ClickedButton();
    shop->ClickBuyButton();
    EXPECT_EQ(engine::Prefs::GetInt("Coin", 0), 500);
    EXPECT_EQ(engine::Prefs::GetInt("charm2openned", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("SelectedCharm", 0), 2);
    EXPECT_TRUE(Shown(charm->_selectedTickObject));
}

TEST_F(CosmeticShop, WithCatFirstCatsButtonStandsAtSiblingOne) {
    ASSERT_NE(CharmManager::Instance.get(), nullptr);
    auto root = engine::ParseJson(Kelmo::DefaultCharmsConfig());
    ASSERT_TRUE(root);
    nlohmann::json cat;
    nlohmann::json rest = nlohmann::json::array();
    // Pulls Cat out of the default list and puts it back in front, keeping the other charms in
    // their order. The null check after the loop catches a default config that has no Cat, which
    // would otherwise insert an empty entry.
    for (const auto& c : (*root)["charms"]) {
        if (c["name"] == "Cat") cat = c;
        else rest.push_back(c);
    }
    ASSERT_FALSE(cat.is_null());
    cat["stepsToUnlock"] = 2;
    rest.insert(rest.begin(), cat);
    ASSERT_TRUE(CharmManager::Instance->ApplyRemoteConfig(nlohmann::json{{"charms", rest}}.dump()));
    Open();
    ShopCharmButton* catButton = Item<ShopCharmButton>("Charm9");  // project index 8
    ASSERT_NE(catButton, nullptr);
    // Charm0 keeps sibling place 0, so the first configured charm lands at 1 and Charm1 is pushed
    // to 2. The sortedIndex field must agree with the real sibling index.
    EXPECT_EQ(catButton->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(catButton->sortedIndex, 1);
    EXPECT_EQ(Item<ShopCharmButton>("Charm0")->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(Item<ShopCharmButton>("Charm1")->transform()->GetSiblingIndex(), 2);
}

// The fixture sets level 12, below the 16 shown on the first pet's label, so that pet is locked.
// Its bonuses still appear, in the same text fields that charms use. The second pet is open at
// level 12 and costs 3000 coins.
TEST_F(CosmeticShop, APetAboveThePlayersLevelShowsItsUnlockLevelAndNoBuyButton) {
    Open();
    shop->ChangePage(2);
    Frames(1);
    ShopPetButton* robot = Item<ShopPetButton>("Pet3");
    ShopPetButton* tank = Item<ShopPetButton>("Pet1");
    ASSERT_TRUE(robot && tank);
    EXPECT_TRUE(Shown(robot->_lockedButtonObject));
    EXPECT_EQ(robot->lockedText->text(), "16关解锁");
    robot->ClickedButton();
    EXPECT_FALSE(Shown(shop->_normalBuyButton) || Shown(shop->_rwBuyButton));
    EXPECT_EQ(shop->charmPowerText->text(), "+12");
    EXPECT_EQ(shop->charmRateText->text(), "+100");
    EXPECT_EQ(shop->charmRangeText->text(), "+12");
    EXPECT_TRUE(Shown(tank->_moneyBuyableObject));
    tank->ClickedButton();
    EXPECT_TRUE(Shown(shop->_normalBuyButton));
    EXPECT_EQ(shop->moneyText->text(), "3000");
}

TEST_F(CosmeticShop, APetTicketBuysARewardablePetAtOnceAndIsSpentOnlyThen) {
    engine::Prefs::SetInt("SkipPet", 1);
    Open();
    shop->ChangePage(2);
    Frames(1);
    ShopPetButton* drone = Item<ShopPetButton>("Pet2");
    ASSERT_NE(drone, nullptr);
    drone->ClickedButton();
    EXPECT_FALSE(Shown(shop->_normalBuyButton));
    ASSERT_TRUE(Shown(shop->_rwBuyButton));
    // The ticket is spent and the pet stored during this click, with no video to finish.
    shop->ClickRewardedButton();
    EXPECT_EQ(engine::Prefs::GetInt("SkipPet", 0), 0);
    EXPECT_EQ(engine::Prefs::GetInt("DroneisUnlocked", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("SelectedPet", 0), 2);
    // With no ticket left a failed video buys nothing.
    publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Fail);
    // Level 20 lifts the lock at 16, and setting _rewardable sends this pet down the video path. A
    // failed video must then leave it unowned and the earlier pet still selected.
    engine::Prefs::SetInt("Level", 20);
    ShopPetButton* robot = Item<ShopPetButton>("Pet3");
    robot->_rewardable = true;
    robot->ClickedButton();
    shop->ClickRewardedButton();
    EndVideo();
    EXPECT_EQ(engine::Prefs::GetInt("RobotisUnlocked", 0), 0);
    EXPECT_EQ(engine::Prefs::GetInt("SelectedPet", 0), 2);
}

}  // namespace

TEST_F(CosmeticShop, AnOwnedSkinShowsOnlyItsTickWhenEquippedAndNoStateObjectOtherwise) {
    // Two skins are owned but just one is selected, which separates owning from wearing. The
    // owned, unequipped skin must show none of the state objects, including _equipableObject.
    engine::Prefs::SetInt("0skin2opened", 1);
    engine::Prefs::SetInt("0skin5opened", 1);
    engine::Prefs::SetInt("0SelectedSkin", 2);
    Open();
    for (const auto& [name, equipped] : {std::pair{"Skin2", true}, std::pair{"Skin5", false}}) {
        SCOPED_TRACE(name);
        ShopSkinButton* skin = Item<ShopSkinButton>(name);
        ASSERT_NE(skin, nullptr);
        // Called directly so the objects checked next reflect the stored state at this moment.
        skin->AdjustButtonImage();
        EXPECT_EQ(Shown(skin->_selectedTickObject), equipped);
        EXPECT_FALSE(Shown(skin->_equipableObject));
        EXPECT_FALSE(Shown(skin->_moneyBuyableObject));
        EXPECT_FALSE(Shown(skin->_rewaredBuyableObject));
        EXPECT_FALSE(Shown(skin->_lockedButtonObject));
    }
}
