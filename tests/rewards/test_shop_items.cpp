// The shop items on their own: the grant table, the timed no-ads item, the obtained rule of the
// panels, the video count of a panel and the shipped item files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/platform/AdName.h"
#include "ads/platform/VideoButtons.h"
#include "ads/platform/ZqPrefsCache.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/StoredTime.h"
#include "engine/WallClock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "frame/EventManager.h"
#include "rewards/IAPManager.h"
#include "rewards/IAPUiManager.h"
#include "rewards/ShopItems.h"
#include "tests/engine/EngineFixture.h"
#include "weapons/PurchasableItemSO.h"

namespace {

using Kind = PurchasableItemSO::PurchasableType;
using engine::Prefs;

// Tests shop items without loading a level: Fixture registers an item, a purchase call or a
// panel's video answer grants it, and the result is read from Prefs and the item's ad counter.
// That counter links the parts, since panels show it as progress and take it as the sign that a
// lasting item is obtained. Prefs, the prefs cache, the item registry and the wall clock are
// shared static state, so they are reset around each test. The later suites run the same checks
// over tables, including one of the shipped items.
class ShopItemsTest : public EngineTest {
protected:
    // Prefs and the cache are cleared together so that neither brings back a value from an earlier
    // test. The manual clock moves just when a test advances it, which makes the one-minute limits
    // exact.
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::DeleteAll();
        ZQTOOL::ZqPrefsCache::Clear();
        ShopItems::ResetForTests();
        engine::WallClock::SetMode(engine::WallClockMode::Manual);
    }
    // Drops the registered fixture items as well, so their made-up ids are not found by a later
    // suite, and restores the clock before the engine goes down.
    void TearDown() override {
        ShopItems::ResetForTests();
        Prefs::DeleteAll();
        ZQTOOL::ZqPrefsCache::Clear();
        engine::WallClock::ResetForTests();
        EngineTest::TearDown();
    }
    // Ownership passes to ShopItems. The returned pointer is a plain view that must not be
    // deleted, nor used after ResetForTests.
    static PurchasableItemSO* Fixture(const std::string& id, Kind kind, int maxAd, int amount,
                                      std::vector<std::string> items = {}) {
        auto item = std::make_unique<PurchasableItemSO>();
        item->productID = id;
        item->purchasableType = kind;
        item->MaxAD = maxAd;
        item->productAmountOrIndex = amount;
        item->bundleItems = std::move(items);
        return ShopItems::Add(std::move(item));
    }
    // A panel for the item with its buy button and text.
    static IAPUiPanel* PanelFor(PurchasableItemSO* item) {
        engine::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create("Panel");
        // Kept inactive until the item, button and text are assigned; activated earlier, the panel
        // could start with empty fields.
        go->SetActive(false);
        auto* panel = go->AddComponent<IAPUiPanel>();
        panel->purchasableItemSo = item;
        engine::GameObject* buy = engine::GameObject::Create("BuyButton");
        // The button and its text share one child object, so showing the panel brings both up
        // together.
        buy->transform()->SetParent(go->transform(), false);
        panel->buyButton = buy->AddComponent<engine::Button>();
        panel->buyButtonText = buy->AddComponent<engine::Text>();
        go->SetActive(true);
        return panel;
    }
    // The prefix comes from the ad manager at run time, so the count checks do not depend on which
    // icon text it uses.
    static std::string Icon() { return IsAdVidieoManager::Instance()->AdCoinText(); }
};

struct WeaponCase {
    const char* name;
    // wantMax is the larger of the other two: an old maximum of 8 with weapon 5 stays 8, while 2
    // with 5 becomes 5.
    int oldMax, index, wantMax;
};

class WeaponGrant : public ShopItemsTest, public ::testing::WithParamInterface<WeaponCase> {};

TEST_P(WeaponGrant, KeepsTheHighestWeaponEquipsTheNewOneAndOwnsIt) {
    const WeaponCase& c = GetParam();
    PurchasableItemSO* item = Fixture("weapon_fixture", Kind::Weapon, 3, c.index);
    Prefs::SetInt("MaxWeapon", c.oldMax);
    IAPManager::PurchaseDone(item, true);
    EXPECT_EQ(Prefs::GetInt("MaxWeapon", -1), c.wantMax);
    // The bought weapon is equipped even when a higher one is held, so in the Lower case
    // CurrentWeapon is 5 while MaxWeapon stays 8.
    EXPECT_EQ(Prefs::GetInt("CurrentWeapon", -1), c.index);
    // The counter jumps to MaxAD, 3 here, although no video was counted.
    EXPECT_EQ(item->AdCounter(), 3);
    EXPECT_TRUE(item->IsOwned());
    EXPECT_TRUE(item->IsPurchased());
}

// The generator turns each name into part of a test name, so names must be unique and hold nothing
// but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shop, WeaponGrant,
                         ::testing::Values(WeaponCase{"Lower", 8, 5, 8}, WeaponCase{"Higher", 2, 5, 5},
                                           WeaponCase{"Same", 5, 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SkipCase {
    int amount;
    // 999 is the amount that means no limit; 998 is still an ordinary count.
    bool unlimited;
    const char* amountText;
};

class SkipGrant : public ShopItemsTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipGrant, AddsTicketsAndRaisesTheSkipEventOnce) {
    const SkipCase& c = GetParam();
    PurchasableItemSO* item = Fixture("skip_fixture", Kind::SkipRv, 1, c.amount);
    item->limitlessString = "";  // the plain form: no table entry
    Prefs::SetInt("SkipRv", 2);
    int raised = 0;
    auto sub = EventManager::AdSkipped.Subscribe([&] { ++raised; });
    IAPManager::PurchaseDone(item, false);
    EXPECT_EQ(raised, 1);
    // The amount is added even for the unlimited item: 2 + 999 stores 1001 next to the unlimited
    // flag.
    EXPECT_EQ(Prefs::GetInt("SkipRv", 0), 2 + c.amount);
    EXPECT_EQ(Prefs::GetInt("UnlimitedSkipRv", 0), c.unlimited ? 1 : 0);
    EXPECT_EQ(item->GetAmountText(), c.amountText);
    // Tickets are spent, so the item is never shown as earned.
    item->SetAdCounter(5);
    // A counter of 5 is well past this item's MaxAD of 1, so the kind of item decides here and not
    // the count.
    EXPECT_FALSE(IAPUiPanel::IsObtained(*item));
}

INSTANTIATE_TEST_SUITE_P(Shop, SkipGrant, ::testing::Values(SkipCase{998, false, "x998"}, SkipCase{999, true, ""}));

// The unknown id stands second on purpose: the gun and the no-ads item after it prove that the
// grant carries on past it.
TEST_F(ShopItemsTest, ABundleGrantsItsItemsInOrderSkipsUnknownEntriesAndKeepsTheEarnedOnesOwned) {
    PurchasableItemSO* coins = Fixture("fixture_coins", Kind::Money, 2, 1000);
    PurchasableItemSO* gun = Fixture("fixture_gun", Kind::DualGun, 5, 1);
    PurchasableItemSO* ads = Fixture("fixture_noads", Kind::NoAd, 15, 0);
    PurchasableItemSO* bundle =
        Fixture("fixture_bundle", Kind::Bundle, 3, 0, {"fixture_coins", "fixture_nothing", "fixture_gun", "fixture_noads"});
    // A starting balance of 7 shows that coins are added and not overwritten: 7 + 1000 = 1007.
    Prefs::SetInt("Coin", 7);
    engine::LogCapture log;
    IAPManager::OnPurchaseSuccessForProduct(bundle);
    EXPECT_EQ(Prefs::GetInt("Coin", 0), 1007);
    EXPECT_EQ(Prefs::GetInt("PermanentDualGun", 0), 1);
    EXPECT_EQ(Prefs::GetInt("NoAd", 0), 1);
    EXPECT_TRUE(coins->IsPurchased() && gun->IsPurchased() && ads->IsPurchased());
    // Coins can be bought again, so their counter stays at 0; the two lasting items get theirs
    // filled to MaxAD, 5 and 15.
    EXPECT_EQ(coins->AdCounter(), 0);
    EXPECT_EQ(gun->AdCounter(), 5);
    EXPECT_EQ(ads->AdCounter(), 15);
    EXPECT_TRUE(log.Contains("fixture_nothing"));
    // Four ids are listed and three resolve; the unknown one is left out instead of appearing as a
    // null entry.
    EXPECT_EQ(ShopItems::BundleItems(*bundle).size(), 3u);
}

TEST_F(ShopItemsTest, TheProBundleReadsObtainedThroughItsItems) {
    PurchasableItemSO* pro = ShopItems::Get("pro_bundle");
    ASSERT_TRUE(pro);
    PurchasableItemSO* dual = ShopItems::Get("dual_weapon");
    PurchasableItemSO* noAds = ShopItems::Get("no_ads");
    ASSERT_TRUE(dual && noAds);
    EXPECT_FALSE(IAPUiPanel::IsObtained(*pro));
    dual->SetAdCounter(dual->MaxAD);
    // One finished part is not enough for the bundle.
    EXPECT_FALSE(IAPUiPanel::IsObtained(*pro));
    noAds->SetAdCounter(noAds->MaxAD);
    // The bundle's own counter is still 0, so the obtained state comes from its parts and not from
    // videos watched for the bundle.
    EXPECT_EQ(pro->AdCounter(), 0);
    EXPECT_TRUE(IAPUiPanel::IsObtained(*pro));
    // A bundle of coins never reads obtained through its items.
    PurchasableItemSO* starter = ShopItems::Get("starter_bundle");
    ASSERT_TRUE(starter);
    for (PurchasableItemSO* part : ShopItems::BundleItems(*starter)) part->SetAdCounter(part->MaxAD);
    EXPECT_FALSE(IAPUiPanel::IsObtained(*starter));
}

struct DateCase {
    const char* name;
    const char* stored;  // nullptr: absent; "now": the purchase time
    // Fractions are allowed: 23 + 59.0 / 60 hours is 1439 minutes, one short of the day.
    double hoursLater;
    bool ended;
};

class TimedNoAds : public ShopItemsTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(TimedNoAds, LastsItsDayFromTheStoredDate) {
    const DateCase& c = GetParam();
    PurchasableItemSO* item = ShopItems::Get("no_ads_24h");
    ASSERT_TRUE(item);
    // "now" goes through a real purchase, so the date under test is the one the grant itself
    // writes; other texts are put straight into the key.
    if (c.stored && std::string(c.stored) == "now") IAPManager::PurchaseDone(item, false);
    else if (c.stored) Prefs::SetString(item->PurchaseDateKey(), c.stored);
    // Set after the purchase so that each case starts from 1, including those that bought nothing.
    Prefs::SetInt("NoAdTimed", 1);
    engine::WallClock::Advance(engine::TimeSpan::FromHours(c.hoursLater));
    // This query also clears NoAdTimed once the day is over. No frame runs in this test, so the
    // check below depends on this call coming first.
    EXPECT_EQ(item->IsTimerEnded(), c.ended);
    EXPECT_EQ(Prefs::GetInt("NoAdTimed", -1), c.ended ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Shop, TimedNoAds,
                         ::testing::Values(DateCase{"Absent", nullptr, 0, true}, DateCase{"Garbage", "garbage", 0, true},
                                           DateCase{"JustBought", "now", 0, false},
                                           DateCase{"OneMinuteLeft", "now", 23 + 59.0 / 60, false},
                                           DateCase{"DayOver", "now", 24, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopItemsTest, APanelCountsVideosThenShowsTheItemEarned) {
    PurchasableItemSO* item = Fixture("fixture_pet", Kind::DualGun, 3, 1);
    IAPUiPanel* panel = PanelFor(item);
    // The panel needs a frame after activation before its text is filled.
    Frames(1);
    EXPECT_EQ(panel->buyButtonText->text(), Icon() + "0/3");
    // A video that failed or was closed early must not move the count.
    panel->OnVideoAnswer(false);
    EXPECT_EQ(panel->buyButtonText->text(), Icon() + "0/3");
    panel->OnVideoAnswer(true);
    EXPECT_EQ(panel->buyButtonText->text(), Icon() + "1/3");
    panel->OnVideoAnswer(true);
    EXPECT_EQ(panel->buyButtonText->text(), Icon() + "2/3");
    // At 2/3 nothing has been granted yet; the third answer grants the gun and closes the button
    // in the same call.
    EXPECT_EQ(Prefs::GetInt("PermanentDualGun", 0), 0);
    panel->OnVideoAnswer(true);
    EXPECT_EQ(Prefs::GetInt("PermanentDualGun", 0), 1);
    EXPECT_EQ(panel->buyButtonText->text(), IAPUiPanel::kObtainedText);
    EXPECT_FALSE(panel->buyButton->interactable());
}

TEST_F(ShopItemsTest, ACoinPackPaysOnEverySecondVideoAndIsNeverEarned) {
    PurchasableItemSO* item = Fixture("fixture_pack", Kind::Money, 2, 500);
    IAPUiPanel* panel = PanelFor(item);
    Frames(1);
    Prefs::SetInt("Coin", 0);
    // With MaxAD 2 the videos pay 0, 500, 0 and 500, giving these totals. The counter runs 1, 0,
    // 1, 0, because each payout starts it again.
    const int want[4] = {0, 500, 500, 1000};
    for (int i = 0; i < 4; ++i) {
        panel->OnVideoAnswer(true);
        EXPECT_EQ(Prefs::GetInt("Coin", -1), want[i]) << "video " << i + 1;
        EXPECT_EQ(item->AdCounter(), (i + 1) % 2);
        EXPECT_NE(panel->buyButtonText->text(), IAPUiPanel::kObtainedText);
        EXPECT_TRUE(panel->buyButton->interactable());
    }
}

TEST_F(ShopItemsTest, BrokenOrUnsafeItemFilesGiveNoItem) {
    engine::LogCapture log;
    // Three separate failures: text that is not JSON, a kind outside the enum and a string where a
    // number belongs. Each gives null instead of an item filled with defaults.
    EXPECT_EQ(ShopItems::Parse("x", "{not json"), nullptr);
    EXPECT_EQ(ShopItems::Parse("x", R"({"purchasableType": 9})"), nullptr);
    EXPECT_EQ(ShopItems::Parse("x", R"({"MaxAD": "two"})"), nullptr);
    // An id is a plain name. One that climbs out of the item folder gives no item, even if a file
    // should exist there.
    EXPECT_EQ(ShopItems::Get("../weapons/1"), nullptr);
    EXPECT_EQ(ShopItems::Get("no_such_item"), nullptr);
    EXPECT_TRUE(log.Contains("no_such_item"));
    auto ok = ShopItems::Parse("x", R"({"productID": "y", "purchasableType": 2, "productAmountOrIndex": 5})");
    ASSERT_TRUE(ok);
    // The id passed in wins over the productID inside the text, so an item is known by the name it
    // was asked for.
    EXPECT_EQ(ok->productID, "x");
    // A weapon's amount is shown bare, without the "x" that skip tickets carry.
    EXPECT_EQ(ok->GetAmountText(), "5");
}

struct ShippedCase {
    const char* id;
    Kind kind;
    int amount, maxAd;
    // Whether the ad name looked up for this id belongs to a rewarded slot; not each item sold for
    // videos has one.
    bool rewardedSlot;
};

class ShippedItems : public ShopItemsTest, public ::testing::WithParamInterface<ShippedCase> {};

TEST_P(ShippedItems, MatchTheShopTable) {
    const ShippedCase& c = GetParam();
    // Must exist before the item and its bundle parts are looked up, since the last check wants no
    // "names no item" message from either.
    engine::LogCapture log;
    PurchasableItemSO* item = ShopItems::Get(c.id);
    ASSERT_TRUE(item) << c.id;
    EXPECT_EQ(item->purchasableType, c.kind);
    EXPECT_EQ(item->productAmountOrIndex, c.amount);
    EXPECT_EQ(item->MaxAD, c.maxAd);
    EXPECT_EQ(ZQTOOL::IsRewardedSlot(ZQTOOL::AdNameHelp::GetAdName(c.id)), c.rewardedSlot);
    // No item grants video tickets: nothing would spend them.
    EXPECT_NE(item->purchasableType, Kind::SkipRv);
    // Looks inside bundles too; for an item that is no bundle there are no parts to check.
    for (PurchasableItemSO* part : ShopItems::BundleItems(*item)) EXPECT_NE(part->purchasableType, Kind::SkipRv);
    EXPECT_FALSE(log.Contains("names no item"));
}

// The table repeats the shipped values, so changing an item's amount, kind or video count means
// changing its row here. The id also serves as the test name, which limits it to letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shop, ShippedItems,
    ::testing::Values(ShippedCase{"money_pack_1", Kind::Money, 500, 1, true}, ShippedCase{"money_pack_2", Kind::Money, 1500, 2, true},
                      ShippedCase{"money_pack_3", Kind::Money, 4000, 4, true}, ShippedCase{"dual_weapon", Kind::DualGun, 1, 5, true},
                      ShippedCase{"no_ads", Kind::NoAd, 0, 15, false}, ShippedCase{"no_ads_24h", Kind::NoAd, 0, 3, false},
                      ShippedCase{"bundle_coins", Kind::Money, 1000, 1, false},
                      ShippedCase{"bundle_coins_2", Kind::Money, 2000, 1, false},
                      ShippedCase{"starter_bundle", Kind::Bundle, 0, 3, false}, ShippedCase{"pro_bundle", Kind::Bundle, 0, 12, false},
                      ShippedCase{"battle_pass_gold", Kind::BattlePass, 1, 10, false},
                      ShippedCase{"weapon_m4", Kind::Weapon, 5, 3, true}),
    [](const auto& info) { return std::string(info.param.id); });

}  // namespace

namespace {

TEST(ShopHover, TheCurveRepeatsOverItsKeys) {
    const engine::AnimationCurve curve({engine::Keyframe(0, 0), engine::Keyframe(0.5f, 1), engine::Keyframe(1, 0)});
    const float times[5] = {0.25f, 0.5f, 1.5f, 2.25f, 7.0f};
    const float inRange[5] = {0.25f, 0.5f, 0.5f, 0.25f, 0.0f};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(ImageHoverController::Looped(curve, times[i]), curve.Evaluate(inRange[i]), 1e-4f) << times[i];
    // A fixed value next to the comparisons above: those would also pass if Evaluate gave the same
    // wrong result on both sides.
    EXPECT_NEAR(ImageHoverController::Looped(curve, 1.5f), 1.0f, 1e-4f);
}

}  // namespace
