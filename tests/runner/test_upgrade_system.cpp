// The pre-run upgrade page: stored defaults, prices, button states and purchases.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/ui/Graphic.h"
#include "platform/publisher/AdCard.h"
#include "runner/UpgradeSystem.h"
#include "tests/engine/EngineFixture.h"

namespace {

// The store is new for each test and starts at level 5, because the page hides itself at level 0.
// A test writes its own prefs first, then calls Page() and runs one frame before it reads what the
// page stored or shows.
class PreRun : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Succeed);
        engine::Prefs::SetInt("Level", 5);
    }
    // The rewarded outcome is static, so a test that made the video unavailable must not leave it
    // that way for tests outside this fixture. The store goes last, after the engine's own
    // teardown.
    void TearDown() override {
        publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Succeed);
        EngineTest::TearDown();
        engine::Prefs::UseStore(nullptr);
    }
    // Makes a bare named child of the page; the tests look only at whether the page has switched
    // it on or off.
    engine::GameObject* State(engine::GameObject* page, const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(page->transform(), false);
        return go;
    }
    engine::Text* Text(engine::GameObject* page, const std::string& name) {
        engine::GameObject* go = State(page, name);
        return go->AddComponent<engine::Text>();
    }
    // Builds the page by hand: the component is added first and its references are filled in
    // afterwards, all within one BuildScope. Every button state and text is a separate child, so a
    // test can tell exactly which one the page changed.
    UpgradeSystem* Page() {
        engine::BuildScope scope;
        engine::GameObject* page = engine::GameObject::Create("UpgradeSystem");
        auto* s = page->AddComponent<UpgradeSystem>();
        s->_openPowerObject = State(page, "PowerBuy");
        s->_closePowerObject = State(page, "PowerClosed");
        s->_rewardedPowerObject = State(page, "PowerVideo");
        s->_openIncomeObject = State(page, "IncomeBuy");
        s->_closeIncomeObject = State(page, "IncomeClosed");
        s->_rewardedIncomeObject = State(page, "IncomeVideo");
        // Levels are shown in three texts and prices in two for each upgrade. The tests read
        // different indexes, such as [2] and then [0], to see that the page writes beyond the
        // first entry.
        for (int i = 0; i < 3; ++i) {
            s->_powerCountTextArray.emplace_back(Text(page, "PowerLevel"));
            s->_incomeCountTextArray.emplace_back(Text(page, "IncomeLevel"));
        }
        for (int i = 0; i < 2; ++i) {
            s->_powerPriceTextArray.emplace_back(Text(page, "PowerPrice"));
            s->_incomePriceTextArray.emplace_back(Text(page, "IncomePrice"));
        }
        return s;
    }
    // The fallback is -1, so a key that was never written is not mistaken for a stored 0.
    static int Pref(const char* key) { return engine::Prefs::GetInt(key, -1); }
    // Which of buy, video and closed shows.
    static std::string Shown(engine::GameObject* buy, engine::GameObject* video, engine::GameObject* closed) {
        // The names are joined, so two states showing at once give "buyvideo" and none gives an
        // empty string; neither equals the single word a test expects.
        return std::string(buy->activeSelf() ? "buy" : "") + (video->activeSelf() ? "video" : "") + (closed->activeSelf() ? "closed" : "");
    }
};

TEST_F(PreRun, AFirstWakeWritesTheDefaultsAndAPurchaseRaisesLevelCountAndPrice) {
    engine::Prefs::SetInt("Coin", 250);
    UpgradeSystem* page = Page();
    Frames(1);
    EXPECT_EQ(Pref("RatePrice"), 100);
    EXPECT_EQ(Pref("RateCount"), 10);
    EXPECT_EQ(Pref("RateLevel"), 1);
    EXPECT_EQ(Pref("IncomePrice"), 100);
    EXPECT_EQ(page->_powerCountTextArray[2]->text(), "Level 1");
    EXPECT_EQ(page->_powerPriceTextArray[1]->text(), "$100");
    ASSERT_TRUE(page->_buyablePower);

    // The purchase costs the old price, 250 - 100 = 150 coins. The price then rises by the step of
    // the level just reached: level 2 has a step of 50, so 100 becomes 150. The count goes from 10
    // to 12.
    page->BuyPower();
    EXPECT_EQ(Pref("Coin"), 150);
    EXPECT_EQ(Pref("RateLevel"), 2);
    EXPECT_EQ(Pref("RatePrice"), 150);
    EXPECT_EQ(Pref("RateCount"), 12);
    // Buying power leaves the income upgrade where it was.
    EXPECT_EQ(Pref("IncomeLevel"), 1);
    EXPECT_EQ(page->_powerCountTextArray[0]->text(), "Level 2");
    EXPECT_EQ(page->_powerPriceTextArray[0]->text(), "$150");

    // The rewarded purchase raises the same, free.
    page->BuyIncomeRewarded();
    // The wallet held 150 and income cost 100, so a paid purchase would have gone through and left
    // 50. The unchanged 150 shows that the rewarded path takes no coins.
    EXPECT_EQ(Pref("Coin"), 150);
    EXPECT_EQ(Pref("IncomeLevel"), 2);
    EXPECT_EQ(Pref("IncomeCount"), 12);
}

// The values differ from the defaults of 100, 1 and 10, so a wake that wrote its defaults over
// existing keys would show up in each of them.
TEST_F(PreRun, StoredValuesSurviveAWake) {
    engine::Prefs::SetInt("RatePrice", 425);
    engine::Prefs::SetInt("RateLevel", 7);
    engine::Prefs::SetInt("RateCount", 22);
    Page();
    Frames(1);
    EXPECT_EQ(Pref("RatePrice"), 425);
    EXPECT_EQ(Pref("RateLevel"), 7);
    EXPECT_EQ(Pref("RateCount"), 22);
}

TEST_F(PreRun, ThePriceStepFollowsTheNewLevel) {
    struct Case {
        int level, step;
    };
    // The cases sit on both sides of the changes: 9 and 10 go from 50 to 75, 19 and 20 from 75 to
    // 150, 50 and 51 from 375 to 500. Level 60 shows that the step still grows after 51, and a
    // negative level gets the lowest step.
    for (const Case& c : {Case{2, 50}, Case{9, 50}, Case{10, 75}, Case{19, 75}, Case{20, 150}, Case{50, 375}, Case{51, 500}, Case{60, 650},
                          Case{-9, 50}}) {
        EXPECT_EQ(UpgradeSystem::PriceStep(c.level), c.step) << c.level;
    }
}

// With 40 coins against a price of 100 the page offers the video, and when no video can be had it
// shows the closed state. The outcome and the wallet are changed from outside the page, so Refresh
// is called before each new look.
TEST_F(PreRun, TheButtonStatesFollowTheWalletAndTheVideo) {
    engine::Prefs::SetInt("Coin", 40);
    UpgradeSystem* page = Page();
    Frames(1);
    EXPECT_EQ(Shown(page->_openPowerObject.get(), page->_rewardedPowerObject.get(), page->_closePowerObject.get()), "video");
    publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Unavailable);
    page->Refresh();
    EXPECT_EQ(Shown(page->_openPowerObject.get(), page->_rewardedPowerObject.get(), page->_closePowerObject.get()), "closed");
    EXPECT_EQ(Shown(page->_openIncomeObject.get(), page->_rewardedIncomeObject.get(), page->_closeIncomeObject.get()), "closed");
    EXPECT_FALSE(page->_buyablePower);
    // Exactly the price is enough: 100 coins buy an upgrade that costs 100, even while the video
    // is unavailable.
    engine::Prefs::SetInt("Coin", 100);
    page->Refresh();
    EXPECT_EQ(Shown(page->_openPowerObject.get(), page->_rewardedPowerObject.get(), page->_closePowerObject.get()), "buy");
}

TEST_F(PreRun, APurchaseAfterTheWalletFellBelowThePriceIsRefused) {
    engine::Prefs::SetInt("Coin", 120);
    UpgradeSystem* page = Page();
    Frames(1);
    ASSERT_TRUE(page->_buyablePower);
    ASSERT_TRUE(page->_buyableIncome);
    // Spent elsewhere since the last refresh.
    engine::Prefs::SetInt("Coin", 30);
    // _buyablePower is still true here from the last refresh, so the purchase has to compare the
    // wallet with the price again. The refusal leaves coins, level and price alone and also clears
    // the flag.
    page->BuyPower();
    EXPECT_EQ(Pref("Coin"), 30);
    EXPECT_EQ(Pref("RateLevel"), 1);
    EXPECT_EQ(Pref("RatePrice"), 100);
    EXPECT_FALSE(page->_buyablePower);
    // With an empty wallet the income purchase is refused too, and the coins stay at 0 instead of
    // falling to -100.
    engine::Prefs::SetInt("Coin", 0);
    page->BuyIncome();
    EXPECT_EQ(Pref("Coin"), 0);
    EXPECT_EQ(Pref("IncomeLevel"), 1);
}

TEST_F(PreRun, OnTheFirstLevelThePageStartsTheRunAtOnceAndHides) {
    // Replaces the fixture's level 5 and must come before Page(), so that the page finds 0 when it
    // wakes.
    engine::Prefs::SetInt("Level", 0);
    UpgradeSystem* page = Page();
    Frames(1);
    EXPECT_FALSE(page->gameObject()->activeSelf());
}

}  // namespace
